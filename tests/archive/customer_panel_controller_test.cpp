/*
 * Drives the customer list panel on a real QTreeView on both engines. The controller's hooks only
 * append their names to calls, so tests can check which follow-up steps a load or save triggered
 * and in what order. showCustomerForm is replaced by a counter that answers formResult. Customers
 * come either from Store, with an image, or from InsertMasterRow, as another program or
 * workstation would write them. Fill must run before the list shows them.
 */
#include "archive/customer_store.h"
#include "archive/ui/customer_form.h"
#include "archive/ui/customer_list_model.h"
#include "archive/ui/customer_panel_controller.h"
#include "base/texts.h"
#include "config/image.h"
#include "tests/archive/archive_fixture.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

class CustomerPanelTest : public EngineTest {
protected:
    CustomerPanelTest() {
        list.show();
        // No dialog opens: each request is counted and answered with formResult, which is Accepted
        // unless a test changes it.
        panel.showCustomerForm = [this] {
            ++formsShown;
            return formResult;
        };
    }

    // A stored customer of the given type whose first phone number tells it apart.
    int AddCustomer(const std::string& name, const std::string& code, std::uint8_t tipo,
                    const std::string& number) {
        SetCustomer(name, code, tipo);
        // Resetting the image keeps the previous customer's rows from reaching this one.
        ResetImage(ws, false);
        ws.Image.NumeriTelefonici[0].Numero = number;
        return Store();
    }
    QAbstractItemModel& Model() const { return *list.model(); }
    int Count() const { return Model().rowCount(); }
    QString Text(int row, int column = 0) const { return Model().index(row, column).data().toString(); }
    QString Current() const {
        return list.currentIndex().isValid() ? list.currentIndex().data().toString() : "";
    }
    void Select(int row) {
        list.setCurrentIndex(Model().index(row, 0));
        // An ASSERT in a helper ends only the helper, but it still marks the test failed.
        ASSERT_TRUE(list.selectionModel()->isSelected(list.currentIndex()));
    }
    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < Count(); ++i)
            captions << Text(i);
        return captions;
    }

    QTreeView list;
    std::vector<std::string> calls;
    // The hooks in order are select root, build page tree, restart polling, one left empty, update
    // caption, and the two states that block loading, read from the workspace flags.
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
    int formResult = QDialog::Accepted;
};
KELM_ON_BOTH_ENGINES(CustomerPanelTest);

TEST_P(CustomerPanelTest, FillsTheListAndOrdersItByTheClickedColumn) {
    AddCustomer("Verdi", "0001", 21, "1");
    AddCustomer("Bianchi", "0002", 22, "2");
    // Type 9 is not listed, so only two rows show; column 0 sorts by name, column 1 by code (Verdi
    // 0001 before Bianchi 0002).
    InsertMasterRow("Alfa", "0003", 9);
    panel.Fill();
    EXPECT_EQ(Captions(), (QStringList{"Bianchi", "Verdi"}));
    EXPECT_EQ(Text(0, 1), "0002");
    list.header()->sectionClicked(1);
    EXPECT_EQ(Captions(), (QStringList{"Verdi", "Bianchi"}));
    list.header()->sectionClicked(0);
    EXPECT_EQ(Captions(), (QStringList{"Bianchi", "Verdi"}));
}

TEST_P(CustomerPanelTest, SelectingAnItemShowsItsHint) {
    AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    Select(0);
    // The hint starts with the name and ends with the firmware release the fixture set.
    EXPECT_EQ(list.toolTip(), "Verdi\n:\n:1.00");
}

TEST_P(CustomerPanelTest, TypingACharacterSelectsTheNextItemStartingWithIt) {
    for (const char* name : {"Rossi", "Bianchi", "Rizzo", "Russo"})
        InsertMasterRow(name, std::string(name).substr(0, 4), 21);
    panel.Fill(); // Bianchi, Rizzo, Rossi, Russo
    list.setCurrentIndex(QModelIndex());
    QTest::keyClicks(&list, "r");
    EXPECT_EQ(Current(), ""); // nothing selected: nothing happens
    Select(2);
    QTest::keyClicks(&list, "r");
    // From Rossi (row 2), r moves to the next item starting with it, Russo. R matches regardless
    // of case and wraps round to Rizzo. b jumps to Bianchi, and z matches nothing, so the
    // selection stays.
    EXPECT_EQ(Current(), "Russo");
    QTest::keyClicks(&list, "R");
    EXPECT_EQ(Current(), "Rizzo");
    QTest::keyClicks(&list, "b");
    EXPECT_EQ(Current(), "Bianchi");
    QTest::keyClicks(&list, "z");
    EXPECT_EQ(Current(), "Bianchi");
}

TEST_P(CustomerPanelTest, DeleteAsksWithTheCaptionAndDeletesOnlyOnYes) {
    const int verdi = AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    Select(0);
    ui.answers.push_back(ButtonNo);
    panel.DeleteSelected();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The question ends with the selected caption and offers Yes and No, and No leaves the row.
    EXPECT_EQ(ui.messages[0].text, ws.Text(Texts::AskDeleteCustomer) + "\nVerdi ?");
    EXPECT_EQ(ui.messages[0].buttons, unsigned(ButtonYes | ButtonNo));
    EXPECT_EQ(Rows(ArchiveTable::Clienti, verdi), 1);

    ui.answers.push_back(ButtonYes);
    panel.DeleteSelected();
    // Yes removes the master row together with its detail rows and the list item.
    EXPECT_EQ(Rows(ArchiveTable::Clienti, verdi), 0);
    EXPECT_EQ(Rows(ArchiveTable::NumTel, verdi), 0);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi"); // the customer in memory stays
}

TEST_P(CustomerPanelTest, LoadingAnotherVariantRebuildsPagesRestartsPollingAndTakesTheSnapshot) {
    AddCustomer("Verdi", "0001", 22, "222");
    const int bianchi = AddCustomer("Bianchi", "0002", 21, "111");
    panel.Fill();
    // Bianchi (type 21) is current; taking the snapshot and then editing the second number makes
    // the image differ from it, so loading asks first.
    ws.CurrentCustomer.TipoCentrale = 21;
    TakeSnapshot(ws);
    ws.Image.NumeriTelefonici[1].Numero = "unsaved";
    Select(1); // Verdi
    // Row 1 is Verdi, type 22. No discards the edit without showing the form, and the load brings
    // Verdi's own image, with an empty second number and a fresh snapshot.
    ui.answers.push_back(ButtonNo);
    emit list.doubleClicked(Model().index(1, 0));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ws.Text(Texts::AskSaveChanges));
    EXPECT_EQ(formsShown, 0);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi");
    EXPECT_EQ(ws.CurrentCustomer.TipoCentrale, 22);
    EXPECT_EQ(ws.Image.NumeriTelefonici[0].Numero, "222");
    EXPECT_EQ(ws.Image.NumeriTelefonici[1].Numero, "");
    EXPECT_TRUE(ImageUnchanged(ws));
    // The variant changes from 21 to 22 here, and restartPolling appears in the sequence;
    // busyDepth back at 0 shows every busy scope was closed.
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
    // Loading Bianchi again once Bianchi is loaded leaves nothing unsaved and the same type, so
    // there is no question and no polling restart.
    calls.clear();
    Select(0);
    panel.LoadSelected();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "restartPolling"), 0);
}

TEST_P(CustomerPanelTest, AnswerYesToUnsavedChangesShowsTheFormFirst) {
    AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    TakeSnapshot(ws);
    ws.Image.Opzioni.Prefisso = "0039";
    // Yes shows the form before the load; as the form answers Accepted, the load then goes on to
    // Verdi.
    ui.answers.push_back(ButtonYes);
    Select(0);
    panel.LoadSelected();
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi");
}

// Yes asked for the edits to be kept: when the form then stores nothing (cancelled, or
// a refusal the installer gave up on), the load must not replace them.
TEST_P(CustomerPanelTest, AnswerYesAndAFormThatStoresNothingKeepsTheEdits) {
    AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    ws.CurrentCustomer = CustomerRecord{};
    ws.CurrentCustomer.Nome = "Unsaved";
    TakeSnapshot(ws);
    ws.Image.Opzioni.Prefisso = "0039";
    // The form is rejected, so the load stops: the unsaved customer and image stay, and no busy
    // scope is left open.
    formResult = QDialog::Rejected;
    ui.answers.push_back(ButtonYes);
    Select(0);
    panel.LoadSelected();
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Unsaved");
    EXPECT_EQ(ws.Image.Opzioni.Prefisso, "0039");
    EXPECT_EQ(ui.busyDepth, 0);

    ui.answers.push_back(ButtonYes);
    // Asked directly, a Yes whose form stores nothing comes back as Cancel, after showing the form
    // a second time.
    EXPECT_EQ(panel.AskToSaveChanges(ButtonYes | ButtonNo | ButtonCancel), ButtonCancel);
    EXPECT_EQ(formsShown, 2);
}

TEST_P(CustomerPanelTest, NothingLoadsWhileATransferOrTheStatusMonitorRuns) {
    AddCustomer("Verdi", "0001", 21, "1");
    ws.CurrentCustomer = CustomerRecord{};
    panel.Fill();
    Select(0);
    // Either flag blocks loading and saving: the customer stays empty and no hook or form runs.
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

TEST_P(CustomerPanelTest, SaveTakesTheSnapshotAndRefillsTheListOnlyAfterAStore) {
    AddCustomer("Verdi", "0001", 21, "1");
    ws.Image.Opzioni.Prefisso = "0039";
    formResult = QDialog::Rejected;
    // A rejected form stores nothing, so the snapshot is not retaken and the list, never filled,
    // stays empty; an accepted one retakes the snapshot and refills the list.
    EXPECT_FALSE(panel.Save());
    EXPECT_FALSE(ImageUnchanged(ws));
    EXPECT_EQ(Count(), 0);
    formResult = QDialog::Accepted;
    EXPECT_TRUE(panel.Save());
    EXPECT_TRUE(ImageUnchanged(ws));
    EXPECT_EQ(Count(), 1);
}

TEST_P(CustomerPanelTest, ThePopupItemsRunLoadAndDelete) {
    AddCustomer("Verdi", "0001", 21, "1");
    ws.CurrentCustomer = CustomerRecord{};
    TakeSnapshot(ws);
    QAction load, remove, refresh;
    load.setEnabled(false);
    // Connecting enables the load item (disabled here first) and the refresh item; refresh fills
    // the list without a Fill call.
    panel.ConnectPopup(&load, &remove, &refresh);
    EXPECT_TRUE(load.isEnabled());
    EXPECT_TRUE(refresh.isEnabled());
    refresh.trigger();
    EXPECT_EQ(Count(), 1);
    panel.Fill();
    Select(0);
    load.trigger();
    EXPECT_EQ(ws.CurrentCustomer.Nome, "Verdi");
    Select(0);
    ui.answers.push_back(ButtonYes);
    remove.trigger();
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 0);
}

// What another workstation stored shows up on demand (F5 or the pop-up item), and the
// selected customer stays selected.
TEST_P(CustomerPanelTest, RefreshShowsWhatOthersStoredAndKeepsTheSelection) {
    AddCustomer("Verdi", "0001", 21, "1");
    panel.Fill();
    Select(0);
    InsertMasterRow("Bianchi", "0002", 22); // as another workstation stores it
    // F5 refills the list: Bianchi sorts first, and Verdi stays current though its row moves from
    // 0 to 1.
    QTest::keyClick(&list, Qt::Key_F5);
    EXPECT_EQ(Captions(), (QStringList{"Bianchi", "Verdi"}));
    EXPECT_EQ(Current(), "Verdi");
    EXPECT_TRUE(list.selectionModel()->isSelected(list.currentIndex()));
}

// The customer form's store finds that another workstation changed the customer since
// it was loaded here: the installer is asked, and No loads the other version.
TEST_P(CustomerPanelTest, AStoreOverAnotherWorkstationsChangeAsksAndCanKeepTheirs) {
    const int verdi = AddCustomer("Verdi", "0001", 21, "111");
    panel.showCustomerForm = [this] {
        TfrmCliente form(ws, ui, &list);
        // The installer presses OK once the form is up.
        QTimer::singleShot(0, &form, [&form] { form.findChild<QPushButton*>("BitBtn1")->click(); });
        return form.exec();
    };
    panel.Fill();
    Select(0);
    panel.LoadSelected();
    ASSERT_EQ(ws.CurrentCustomer.SerialCli, verdi);
    // Another workstation changes the first phone number meanwhile.
    Sql("UPDATE arc.NumTel SET Numero = '222' WHERE Progress = 0");
    // The local edit differs both from the loaded value and from the one now in the archive.
    ws.Image.NumeriTelefonici[0].Numero = "333";
    ui.messages.clear();
    calls.clear();

    ui.answers.push_back(ButtonNo);
    // No to the overwrite question makes Save return false and loads the archive's 222 with a
    // fresh snapshot; the type did not change, so only the page tree and caption are redone.
    EXPECT_FALSE(panel.Save());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ws.Text(Texts::AskOverwriteChangedCustomer));
    EXPECT_EQ(ui.messages[0].buttons, unsigned(ButtonYes | ButtonNo | ButtonCancel));
    EXPECT_EQ(ws.Image.NumeriTelefonici[0].Numero, "222"); // theirs, loaded
    EXPECT_TRUE(ImageUnchanged(ws));
    EXPECT_EQ(calls, (std::vector<std::string>{"buildPageTree", "updateCaption"}));

    // Changed there once more; this time the installer keeps this version.
    Sql("UPDATE arc.NumTel SET Numero = '444' WHERE Progress = 0");
    ws.Image.NumeriTelefonici[0].Numero = "555";
    ui.messages.clear();
    ui.answers.push_back(ButtonYes);
    // Yes keeps this version: the store writes 555 over the other workstation's 444.
    EXPECT_TRUE(panel.Save());
    EXPECT_EQ(ui.messages.at(0).text, ws.Text(Texts::AskOverwriteChangedCustomer));
    EXPECT_EQ(QueryText("SELECT Numero FROM arc.NumTel WHERE SerialCli = ?1 AND Progress = 0", verdi), "555");
}

} // namespace
