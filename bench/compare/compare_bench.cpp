// Comparing two whole configurations (goal 5 ms), the history list of a customer with 50
// versions on both engines (goal 50 ms), and a configuration sheet written as a PDF (goal
// 1 s).
#include "archive/customer_history.h"
#include "archive/customer_store.h"
#include "bench/archive/bench_archive.h"
#include "common/files.h"
#include "common/language_table.h"
#include "compare/comparison.h"
#include "sheet/sheet_document.h"
#include "sheet/ui/sheet_paper.h"
#include "tests/config/random_images.h"
#include "tests/sheet/sheet_samples.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <filesystem>

namespace {

const LanguageTable& English() {
    static const LanguageTable table = [] {
        LanguageTable t;
        t.AssignText(ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
        return t;
    }();
    return table;
}

// Two variant I configurations with every field drawn at random: nearly every field
// differs, so each difference is also put in words, as the compare window shows it.
void BM_CompareTwoFullConfigurations(benchmark::State& state) {
    RandomSource random(7);
    const Tag_GlobalBuffer first = RandomImageI(random);
    const Tag_GlobalBuffer second = RandomImageI(random);
    const ModelKey model{true, false};
    std::size_t differences = 0;
    for (auto _ : state) {
        const Comparison comparison = CompareImages(first, second, model);
        for (const Difference& d : comparison.Differences)
            benchmark::DoNotOptimize(DifferenceLine(Describe(d, English()), English()));
        differences = comparison.Differences.size();
    }
    state.counters["differences"] = double(differences);
}
BENCHMARK(BM_CompareTwoFullConfigurations)->Unit(benchmark::kMillisecond);

// The list the history window shows: a variant I customer stored 50 times.
void BM_HistoryListOf50Versions(benchmark::State& state) {
    BenchArchive a(ArchiveEngine(state.range(0)));
    std::string why;
    if (!a.Ready(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.SetLabel(EngineLabel(a.engine));
    a.ws.CurrentCustomer.Nome = "Rossi";
    a.ws.CurrentCustomer.CodiceCliente = "0001";
    for (int i = 0; i < 50; ++i) {
        a.ws.Image.NumeriTelefonici[0].Numero = "+39011" + std::to_string(i);
        if (!StoreCustomer(a.ws, a.ui, "")) {
            state.SkipWithError("store failed");
            return;
        }
    }
    const int serial = a.ws.CurrentCustomer.SerialCli;
    for (auto _ : state) {
        const auto versions = ListVersions(a.ws, a.ui, serial);
        if (!versions || versions->size() != 50) {
            state.SkipWithError("not 50 versions");
            return;
        }
    }
}
BENCHMARK(BM_HistoryListOf50Versions)
    ->Arg(int(ArchiveEngine::Sqlite))
    ->Arg(int(ArchiveEngine::Postgres))
    ->Unit(benchmark::kMillisecond);

// Every setting of the variant I sample customer, built and written as a PDF on A4.
void BM_SheetPdf(benchmark::State& state) {
    const Configuration customer = SampleCustomerI(English());
    SheetOptions options;
    options.OnlyChanged = false;
    options.Printed = "2026-03-02 10:15";
    options.Program = "Kelmprog";
    options.Model = "I";
    const std::string pdf = (std::filesystem::temp_directory_path() / "kelm-sheet-bench.pdf").string();
    for (auto _ : state) {
        const SheetDocument sheet = BuildSheet(customer, ModelOf(*customer.Customer), English(), options);
        if (!WriteSheetPdf(sheet, pdf, QPageSize(QPageSize::A4)).empty()) {
            state.SkipWithError("the PDF was not written");
            return;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
}
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Laying out text needs a GUI application; the offscreen platform needs no display.
    std::unique_ptr<QCoreApplication> app = MakePainterApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
