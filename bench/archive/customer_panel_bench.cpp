// The main window's customer panel filled with 32000 customers (as many of another device
// type in the table): the archive read, the view's model replaced, the view laid out and
// painted (offscreen). Beside it, the view alone, and for comparison the former way, one
// widget item per customer.
#include "archive/customer_list.h"
#include "archive/ui/customer_list_model.h"
#include "archive/ui/customer_panel_controller.h"
#include "base/ui/qt_text.h"
#include "bench/archive/bench_archive.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

double Fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

void Paint(QAbstractItemView& view) {
    QApplication::processEvents();
    view.viewport()->repaint();
}

struct Panel {
    BenchArchive archive{ArchiveEngine::Sqlite};
    QTreeView view;
    CustomerPanelController controller{view, archive.ws, archive.ui, {}};

    Panel() {
        archive.AddCustomers(kCustomerListLimit, kCustomerListLimit);
        view.resize(260, 700);
        view.show();
        Paint(view);
    }
};

void BM_FillPanel32000(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        panel.controller.Fill(CustomerOrder::Nome);
        Paint(panel.view);
    }
    if (panel.view.model()->rowCount() != kCustomerListLimit)
        state.SkipWithError("wrong count");
}
BENCHMARK(BM_FillPanel32000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The view's part only: the list read once, shown again and again.
void BM_ShowList32000(benchmark::State& state) {
    Panel panel;
    const CustomerList list = ListCustomers(panel.archive.ws, panel.archive.ui, CustomerOrder::Nome);
    auto* model = static_cast<CustomerListModel*>(panel.view.model());
    for (auto _ : state) {
        model->SetList(list);
        Paint(panel.view);
    }
}
BENCHMARK(BM_ShowList32000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// How the panel was filled before: a widget item per customer.
void BM_WidgetItems32000(benchmark::State& state) {
    Panel panel;
    const CustomerList list = ListCustomers(panel.archive.ws, panel.archive.ui, CustomerOrder::Nome);
    QTreeWidget widget;
    widget.setColumnCount(2);
    widget.resize(260, 700);
    widget.show();
    for (auto _ : state) {
        widget.setUpdatesEnabled(false);
        widget.clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(qsizetype(list.Items.size()));
        for (const auto& row : list.Items)
            items.append(
                new QTreeWidgetItem(QStringList{FromCp1252(row.Nome), FromCp1252(row.CodiceCliente)}));
        widget.addTopLevelItems(items);
        widget.setUpdatesEnabled(true);
        Paint(widget);
    }
}
BENCHMARK(BM_WidgetItems32000)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
