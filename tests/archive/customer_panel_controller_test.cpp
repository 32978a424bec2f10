#include "archive/customer_store.h"
#include "archive/ui/customer_panel_controller.h"
#include "base/texts.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

namespace {

class CustomerPanelTest : public ArchiveTest {
protected:
    CustomerPanelTest() {
        list.setColumnCount(2);
        list.show();
        panel.showCustomerForm = [this] {
            ++formsShown;
            return formResult;
        };
    }

    // A stored customer of the given type whose first phone number tells it apart.
    int AddCustomer(const std::string& name, const std::string& code, std::uint8_t tipo,
                    const std::string& number) {
        SetCustomer(name, code, tipo);
        ResetImage(ws, false);
        ws.Image.NumeriTelefonici[0].Numero = number;
        return Store();
    }
    void Select(int row) {
        list.setCurrentItem(list.topLevelItem(row));
        ASSERT_TRUE(list.currentItem()->isSelected());
    }
    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            captions << list.topLevelItem(i)->text(0);
        return captions;
    }

    QTreeWidget list;
    std::vector<std::string> calls;
    CustomerPanelController panel{
        list, ws, ui,
        CustomerPanelController::Hooks{[this] { calls.push_back("selectRoot"); },
                                       [this] { calls.push_back("buildPageTree"); },
                                       [this] { calls.push_back("restartPolling"); },
                                       {},
                                       [this] { calls.push_back("updateCaption"); },
                                       [this] { return ws.StatusPolling.load(); },
                                       [this] { return ws.ProgressActive.load(); }}};
    int formsShown = 0;
    bool formResult = true;
};

TEST_F(CustomerPanelTest, FillsTheListAndOrdersItByTheClickedColumn) {
    AddCustomer("Verdi", "0001", 21, "1");
    AddCustomer("Bianchi", "0002", 22, "2");
    InsertMasterRow("Alfa", "0003", 9);
    panel.Fill();
    EXPECT_EQ(Captions(), (QStringList{"Bianchi", "Verdi"}));
    EXPECT_EQ(list.topLevelItem(0)->text(1), "0002");
    list.header()->sectionClicked(1);
    EXPECT_EQ(Captions(), (QStringList{"Verdi", "Bianchi"}));
    list.header()->sectionClicked(0);
    EXPECT_EQ(Captions(), (QStringList{"Bianchi", "Verdi"}));
}

TEST_F(CustomerPanelTest, SelectingAnItemShowsItsHint) {
    AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    Select(0);
    EXPECT_EQ(list.toolTip(), "Verdi\n:\n:1.00");
}

TEST_F(CustomerPanelTest, TypingACharacterSelectsTheNextItemStartingWithIt) {
    for (const char* name : {"Rossi", "Bianchi", "Rizzo", "Russo"})
        InsertMasterRow(name, name, 21);
    panel.Fill(); // Bianchi, Rizzo, Rossi, Russo
    QTest::keyClicks(&list, "r");
    EXPECT_EQ(list.currentItem(), nullptr); // nothing selected: nothing happens
    Select(2);
    QTest::keyClicks(&list, "r");
    EXPECT_EQ(list.currentItem()->text(0), "Russo");
    QTest::keyClicks(&list, "R");
    EXPECT_EQ(list.currentItem()->text(0), "Rizzo");
    QTest::keyClicks(&list, "b");
    EXPECT_EQ(list.currentItem()->text(0), "Bianchi");
    QTest::keyClicks(&list, "z");
    EXPECT_EQ(list.currentItem()->text(0), "Bianchi");
}

TEST_F(CustomerPanelTest, DeleteAsksWithTheCaptionAndDeletesOnlyOnYes) {
    const int verdi = AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    Select(0);
    ui.answers.push_back(ButtonNo);
    panel.DeleteSelected();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ws.Text(Texts::AskDeleteCustomer) + "\nVerdi ?");
    EXPECT_EQ(ui.messages[0].buttons, unsigned(ButtonYes | ButtonNo));
    EXPECT_EQ(Rows(ArchiveTable::Clienti, verdi), 1);

    ui.answers.push_back(ButtonYes);
    panel.DeleteSelected();
    EXPECT_EQ(Rows(ArchiveTable::Clienti, verdi), 0);
    EXPECT_EQ(Rows(ArchiveTable::NumTel, verdi), 0);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi"); // the customer in memory stays
}

TEST_F(CustomerPanelTest, LoadingAnotherVariantRebuildsPagesRestartsPollingAndTakesTheSnapshot) {
    AddCustomer("Verdi", "0001", 22, "222");
    const int bianchi = AddCustomer("Bianchi", "0002", 21, "111");
    panel.Fill();
    ws.CurrentCustomer.TipoCentrale = 21;
    TakeSnapshot(ws);
    ws.Image.NumeriTelefonici[1].Numero = "unsaved";
    Select(1); // Verdi
    ui.answers.push_back(ButtonNo);
    emit list.itemDoubleClicked(list.topLevelItem(1), 0);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ws.Text(Texts::AskSaveChanges));
    EXPECT_EQ(formsShown, 0);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi");
    EXPECT_EQ(ws.CurrentCustomer.TipoCentrale, 22);
    EXPECT_EQ(ws.Image.NumeriTelefonici[0].Numero, "222");
    EXPECT_EQ(ws.Image.NumeriTelefonici[1].Numero, "");
    EXPECT_TRUE(ImageUnchanged(ws));
    EXPECT_EQ(calls, (std::vector<std::string>{"selectRoot", "buildPageTree", "updateCaption",
                                               "buildPageTree", "restartPolling", "updateCaption"}));
    EXPECT_EQ(ui.busyDepth, 0);

    // The same variant again: no polling restart, and nothing to ask.
    calls.clear();
    ui.messages.clear();
    panel.Fill();
    Select(0); // Bianchi
    panel.LoadSelected();
    EXPECT_EQ(ws.CurrentCustomer.SerialCli, bianchi);
    ws.CurrentCustomer.TipoCentrale = 21;
    calls.clear();
    Select(0);
    panel.LoadSelected();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "restartPolling"), 0);
}

TEST_F(CustomerPanelTest, AnswerYesToUnsavedChangesShowsTheFormFirst) {
    AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    TakeSnapshot(ws);
    ws.Image.Opzioni.Prefisso = "0039";
    ui.answers.push_back(ButtonYes);
    Select(0);
    panel.LoadSelected();
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi");
}

// Yes asked for the edits to be kept: when the form then stores nothing (cancelled, or
// a refusal the installer gave up on), the load must not replace them.
TEST_F(CustomerPanelTest, AnswerYesAndAFormThatStoresNothingKeepsTheEdits) {
    AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    ws.CurrentCustomer = CustomerRecord{};
    ws.CurrentCustomer.Nome = "Unsaved";
    TakeSnapshot(ws);
    ws.Image.Opzioni.Prefisso = "0039";
    formResult = false;
    ui.answers.push_back(ButtonYes);
    Select(0);
    panel.LoadSelected();
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Unsaved");
    EXPECT_EQ(ws.Image.Opzioni.Prefisso, "0039");
    EXPECT_EQ(ui.busyDepth, 0);

    ui.answers.push_back(ButtonYes);
    EXPECT_EQ(panel.AskToSaveChanges(ButtonYes | ButtonNo | ButtonCancel), ButtonCancel);
    EXPECT_EQ(formsShown, 2);
}

TEST_F(CustomerPanelTest, NothingLoadsWhileATransferOrTheStatusMonitorRuns) {
    AddCustomer("Verdi", "0001", 21, "1");
    ws.CurrentCustomer = CustomerRecord{};
    panel.Fill();
    Select(0);
    ws.ProgressActive = true;
    panel.LoadSelected();
    ws.ProgressActive = false;
    ws.StatusPolling = true;
    panel.LoadSelected();
    EXPECT_FALSE(panel.Save());
    EXPECT_EQ(ws.CurrentCustomer.Nome, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(formsShown, 0);
}

TEST_F(CustomerPanelTest, SaveTakesTheSnapshotAndRefillsTheListOnlyAfterAStore) {
    AddCustomer("Verdi", "0001", 21, "1");
    ws.Image.Opzioni.Prefisso = "0039";
    formResult = false;
    EXPECT_FALSE(panel.Save());
    EXPECT_FALSE(ImageUnchanged(ws));
    EXPECT_EQ(list.topLevelItemCount(), 0);
    formResult = true;
    EXPECT_TRUE(panel.Save());
    EXPECT_TRUE(ImageUnchanged(ws));
    EXPECT_EQ(list.topLevelItemCount(), 1);
}

TEST_F(CustomerPanelTest, ThePopupItemsRunLoadAndDelete) {
    AddCustomer("Verdi", "0001", 21, "1");
    ws.CurrentCustomer = CustomerRecord{};
    TakeSnapshot(ws);
    QAction load, remove;
    load.setEnabled(false);
    panel.ConnectPopup(&load, &remove);
    EXPECT_TRUE(load.isEnabled());
    panel.Fill();
    Select(0);
    load.trigger();
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi");
    Select(0);
    ui.answers.push_back(ButtonYes);
    remove.trigger();
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 0);
}

} // namespace
