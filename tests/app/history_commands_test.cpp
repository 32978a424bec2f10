// A customer's history as the main window opens it: File > History... and the customer
// list's pop-up, the versions with their causes, a version compared, and a return to it,
// which the archive keeps as the newest version. With KELM_SCREENSHOT_DIR set, the history
// and compare windows are saved there.
#include "app/ui/configuration_commands.h"
#include "archive/customer_history.h"
#include "archive/ui/history_dialog.h"
#include "base/texts.h"
#include "compare/ui/compare_window.h"
#include "compare/ui/differences_view.h"
#include "tests/app/wired_window.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct HistoryWindow : WiredWindow {
    HistoryWindow() {
        Start();
        ws.Image.NumeriTelefonici[2].Numero = "+39 0112";
        window->RunCommand(TfrmMain::Command::Save);
        ws.Image.NumeriTelefonici[2].Numero = "+39 0113";
        ui.answers.assign({ButtonYes});
        window->RunCommand(TfrmMain::Command::Save);
    }
    ConfigurationCommands& Commands() const { return wiring->Configurations(); }
    TfrmStorico* Open() const { return window->findChild<TfrmStorico*>("TfrmStorico"); }
    QStringList Column(const TfrmStorico& history, int column) const {
        QStringList cells;
        for (int i = 0; i < history.List().topLevelItemCount(); ++i)
            cells << history.List().topLevelItem(i)->text(column);
        return cells;
    }
    void Save(QWidget& widget, const char* name) const {
        if (const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR"); !folder.isEmpty())
            widget.grab().save(folder + "/" + name);
    }
};

TEST(HistoryCommands, TheFileMenuListsTheVersionsAndComparesOneWithTheOneBefore) {
    HistoryWindow f;
    f.Action("mStorico").trigger();
    TfrmStorico* history = f.Open();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(f.Column(*history, 0), QStringList({"2", "1"}));
    EXPECT_EQ(f.Column(*history, 4), QStringList({"Edited", "Edited"}));
    EXPECT_EQ(history->windowTitle().endsWith(" - Rossi"), true) << history->windowTitle().toStdString();
    // Every control tells what it is to a screen reader.
    for (const QPushButton* b : history->findChildren<QPushButton*>())
        EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
    EXPECT_FALSE(history->Kept().accessibleName().isEmpty());
    EXPECT_EQ(history->Kept().value(), 50);
    f.Save(*history, "history.png");

    // The newest against the one before it, in the compare window.
    history->List().setCurrentItem(history->List().topLevelItem(0));
    QTest::mouseClick(history->findChild<QPushButton*>("btComparePrevious"), Qt::LeftButton);
    auto* compare = f.window->findChild<TfrmConfronto*>("TfrmConfronto");
    ASSERT_NE(compare, nullptr);
    ASSERT_EQ(compare->Differences().topLevelItemCount(), 1);
    const QTreeWidgetItem* row = compare->Differences().topLevelItem(0)->child(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0) + "|" + row->text(1) + "|" + row->text(2),
              "No. 3 \u2014 Number|+39 0112|+39 0113");
    compare->resize(760, 360);
    f.Save(*compare, "compare.png");
}

TEST(HistoryCommands, AReturnToAVersionMakesItTheWorkingConfigurationAndTheNewestVersion) {
    HistoryWindow f;
    f.Commands().HistoryOfCurrent();
    TfrmStorico* history = f.Open();
    ASSERT_NE(history, nullptr);
    history->List().setCurrentItem(history->List().topLevelItem(1));
    f.ui.answers.assign({ButtonYes});
    history->ReturnToSelected();
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[2].Numero, "+39 0112");
    EXPECT_EQ(f.Column(*history, 0), QStringList({"3", "2", "1"}));
    EXPECT_EQ(f.Column(*history, 4).front(), "Restored from an earlier version");
    // Nothing is left to store: the window's caption has no mark of changes.
    EXPECT_FALSE(f.window->windowTitle().contains('*')) << f.window->windowTitle().toStdString();

    // No to the question changes nothing.
    history->List().setCurrentItem(history->List().topLevelItem(1));
    f.ui.answers.assign({ButtonNo});
    history->ReturnToSelected();
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[2].Numero, "+39 0112");
    EXPECT_EQ(history->List().topLevelItemCount(), 3);
}

TEST(HistoryCommands, ThePopUpOpensTheSelectedCustomersHistoryAndANewCustomerHasNone) {
    HistoryWindow f;
    f.window->CustomerList().setCurrentIndex(f.window->CustomerList().model()->index(0, 0));
    QAction* popup = f.window->findChild<QAction*>("popupHistory");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isEnabled());
    popup->trigger();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_EQ(f.Open()->List().topLevelItemCount(), 2);
    f.Open()->close();
    QApplication::processEvents();

    f.ws.CurrentCustomer.SerialCli = 0; // as Init leaves it: a customer never stored
    f.ui.messages.clear();
    f.Commands().HistoryOfCurrent();
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_EQ(f.ui.messages.back().text, f.ws.Text(Texts::HistoryNeedsStoredCustomer));
}

} // namespace
