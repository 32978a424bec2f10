// The compare window as the main window opens it: File > Compare..., the two sides,
// the differences, and Go to, which opens the working configuration's page at the cell
// or another configuration's read-only.
#include "app/ui/configuration_commands.h"
#include "app/ui/configuration_viewer.h"
#include "app/ui/page_host.h"
#include "common/files.h"
#include "compare/ui/compare_window.h"
#include "compare/ui/differences_view.h"
#include "config/image_json.h"
#include "tests/app/wired_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct CompareWindow : WiredWindow {
    CompareWindow() {
        Start();
        ws.Image.NumeriTelefonici[2].Numero = "+39 0112";
        ws.Image.Opzioni.Prefisso = "0";
        window->RunCommand(TfrmMain::Command::Save);
    }
    ConfigurationCommands& Commands() const { return wiring->Configurations(); }
    TfrmConfronto* Open() const { return window->findChild<TfrmConfronto*>("TfrmConfronto"); }
    // The differences' rows as "caption|first|second", pages' rows as the page.
    QStringList Rows(const TfrmConfronto& compare) const {
        QStringList rows;
        const DifferencesView& view = compare.Differences();
        for (int p = 0; p < view.topLevelItemCount(); ++p) {
            const QTreeWidgetItem* page = view.topLevelItem(p);
            rows << page->text(0);
            for (int d = 0; d < page->childCount(); ++d)
                rows << page->child(d)->text(0) + "|" + page->child(d)->text(1) + "|" +
                            page->child(d)->text(2);
        }
        return rows;
    }
    // Selects the row of the difference with this caption.
    void Select(TfrmConfronto& compare, const QString& caption) {
        DifferencesView& view = compare.Differences();
        const auto found = view.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive, 0);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        view.setCurrentItem(found[0]);
    }
};

TEST(CompareCommands, TheFileMenuOpensTheWindowAndGoToOpensTheWorkingPageAtTheCell) {
    CompareWindow f;
    f.ws.Image.NumeriTelefonici[2].Numero = "+39 0113";
    f.Action("mConfronta").trigger();
    TfrmConfronto* compare = f.Open();
    ASSERT_NE(compare, nullptr);
    // The customer loaded against the working configuration, chosen at the start.
    EXPECT_EQ(compare->First().Chosen()->Kind, SourceKind::Customer);
    EXPECT_EQ(compare->First().Chosen()->Serial, f.ws.CurrentCustomer.SerialCli);
    EXPECT_EQ(compare->Second().Chosen()->Kind, SourceKind::Working);

    QTest::mouseClick(compare->findChild<QPushButton*>("btCompare"), Qt::LeftButton);
    EXPECT_EQ(f.Rows(*compare), QStringList({"Phone numbers", "No. 3 \u2014 Number|+39 0112|+39 0113"}));
    EXPECT_EQ(compare->Summary().text(), "Fields that differ: 1");

    // Go to, from the keyboard: the phone page in the main window, its grid on the cell.
    f.Select(*compare, "No. 3 \u2014 Number");
    QTest::keyClick(&compare->Differences(), Qt::Key_Return);
    auto* grid = f.window->Pages().OpenPage()->findChild<QTableView*>("StringGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), 2);
}

TEST(CompareCommands, ACustomerAgainstAFileGoesToAReadOnlyCopyOfThePages) {
    CompareWindow f;
    Tag_GlobalBuffer changed = f.ws.Image;
    changed.Opzioni.Prefisso = "00";
    changed.Uscite[1].Polarita = 0;
    const std::string file = f.dir.Write("changed.json", ImageToJsonText(changed));
    TfrmConfronto& compare = f.Commands().OpenCompare(
        {SourceKind::Customer, f.ws.CurrentCustomer.SerialCli, 0, {}}, {SourceKind::File, 0, 0, file}, true);
    EXPECT_EQ(f.Rows(compare), QStringList({"Phone numbers", "Options \u2014 Dial prefix|0|00", "Outputs",
                                            "Output 2 \u2014 Polarity|H|L"}));
    EXPECT_EQ(compare.Differences().headerItem()->text(2), "changed.json");

    f.Select(compare, "Output 2 \u2014 Polarity");
    compare.GoToCurrent();
    auto* viewer = f.window->findChild<TfrmVisualizza*>("TfrmVisualizza");
    ASSERT_NE(viewer, nullptr);
    auto* grid = viewer->Pages().OpenPage()->findChild<QTableView*>("HyperGrid2");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    // Read only: Space on the polarity cell and a click change nothing, the arrows still move.
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    EXPECT_EQ(viewer->Shown().Image.Uscite[1].Polarita, 0);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // The working configuration is untouched by all this.
    EXPECT_EQ(f.ws.Image.Uscite[1].Polarita, 1);
    EXPECT_EQ(f.ws.Image.Opzioni.Prefisso, "0");
}

TEST(CompareCommands, AFileThatCannotBeReadIsSaidAndNothingIsCompared) {
    CompareWindow f;
    const std::string file = f.dir.Write("broken.json", "{\"NumeriTelefonici\": 3}");
    TfrmConfronto& compare = f.Commands().OpenCompare({SourceKind::File, 0, 0, file}, {}, true);
    EXPECT_FALSE(compare.Result());
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_NE(f.ui.messages.back().text.find("broken.json"), std::string::npos) << f.ui.messages.back().text;
    EXPECT_EQ(compare.Differences().topLevelItemCount(), 0);
}

} // namespace
