/*
 * Drives the customer form on both engines. Each test fills the form from the workspace customer,
 * types into controls found by object name, and presses OK (BitBtn1) or the generate button. It
 * then checks the workspace customer, the archive rows, the beeps and the messages. A last test
 * checks LastChangeText on its own.
 */
#include "archive/customer_store.h"
#include "archive/ui/customer_form.h"
#include "base/edition.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"
#include "tests/archive/archive_fixture.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class CustomerFormTest : public EngineTest {
protected:
    CustomerFormTest() {
        // The beep is counted instead of sounded; the customer starts with an empty name and code
        // 0003.
        form.beep = [this] { ++beeps; };
        SetCustomer("", "0003");
    }

    // Finds a child widget by object name, a line edit unless another type is given; a missing one
    // is reported as a test failure.
    template <class W = QLineEdit> W* Control(const char* name) {
        auto* widget = form.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Type(const char* name, const QString& text) { Control(name)->setText(text); }
    void Show() {
        form.show();
        form.FillFromCustomer(); // as each showing does
    }

    TfrmCliente form{ws, ui};
    int beeps = 0;
};
KELM_ON_BOTH_ENGINES(CustomerFormTest);

TEST_P(CustomerFormTest, AnEmptyNameBeepsAndStoresNothing) {
    Show();
    Type("txtComune", "Milano");
    Control<QPushButton>("BitBtn1")->click();
    // An empty name is refused before anything is copied: one beep, the form stays up, no row is
    // written, the typed town does not reach the customer, and no message box appears.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(Rows(ArchiveTable::Clienti), 0);
    EXPECT_EQ(ws.CurrentCustomer.Comune, "");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(CustomerFormTest, OkCopiesTheFieldsPadsTheCodeAndStores) {
    Show();
    Type("txtNome", QString::fromUtf8("Rossi Nicolò"));
    Type("txtIndirizzo", "Via Roma 1");
    Type("txtComune", "Milano");
    Type("txtNumTelCliente", "02123");
    Type("txtNumTelSim", "333444");
    Type("txtDescrImpianto", QString(40, 'D'));
    Type("txtCodiceCliente", "7");
    Control<QPlainTextEdit>("Memo1")->setPlainText("one\ntwo");
    Control<QPushButton>("BitBtn1")->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(beeps, 0);
    const CustomerRecord& c = ws.CurrentCustomer;
    // The code typed as 7 is padded to four digits, 0007, and the 40-character description is cut
    // to 35.
    EXPECT_EQ(c.CodiceCliente, "0007");
    // The UTF-8 name typed is held as one byte per character.
    EXPECT_EQ(c.Nome, "Rossi Nicol\xF2");
    EXPECT_EQ(c.Indirizzo, "Via Roma 1");
    EXPECT_EQ(c.Telefono, "02123");
    EXPECT_EQ(c.TelCentrale, "333444");
    EXPECT_EQ(c.DescrImpianto, std::string(35, 'D'));
    EXPECT_TRUE(c.HasNote);
    EXPECT_GT(c.SerialCli, 0);
    EXPECT_EQ(QueryText("SELECT CodiceCliente FROM Clienti WHERE SerialCli = ?1", c.SerialCli), "0007");
    // The memo's line break is stored as CR LF.
    EXPECT_EQ(QueryText("SELECT Note FROM Clienti WHERE SerialCli = ?1", c.SerialCli), "one\r\ntwo");
}

TEST_P(CustomerFormTest, ShowsTheCustomerWithCaptionsFromTheLanguage) {
    ws.CurrentCustomer.DescrImpianto = "Villa";
    ws.CurrentCustomer.Nome = "Rossi";
    ws.CurrentCustomer.Rel_firmware = "1.12";
    Store("a note\r\nline 2");
    ws.CurrentCustomer.HasNote = true;
    Show();
    EXPECT_EQ(form.windowTitle(), FromCp1252(ws.Text(Texts::CustomerFormCaption)));
    EXPECT_EQ(Control<QLabel>("lbNome")->text(), WithoutAccelerators(ws.Text(Texts::CustomerName)));
    EXPECT_EQ(Control<QLabel>("lbNumTelsim")->text(), WithoutAccelerators(ws.Text(Texts::CustomerSimNumber)));
    EXPECT_EQ(Control<QPushButton>("btnfindcode")->text(), FromCp1252(ws.Text(Texts::GenerateCodeButton)));
    EXPECT_EQ(Control("txtDescrImpianto")->text(), "Villa");
    EXPECT_EQ(Control("txtFirmware")->text(), "1.12");
    EXPECT_FALSE(Control("txtFirmware")->isEnabled());
    EXPECT_EQ(Control("txtTipoCentrale")->text(), Edition::ModelA);
    // The note stored with CR LF shows in the memo with plain line breaks.
    EXPECT_EQ(Control<QPlainTextEdit>("Memo1")->toPlainText(), "a note\nline 2");
    EXPECT_EQ(Control("txtCodiceCliente")->maxLength(), 4);

    // Showing again refreshes every control: type 22 shows ModelI, and a customer without a note
    // leaves the memo empty.
    ws.CurrentCustomer.TipoCentrale = 22;
    ws.CurrentCustomer.HasNote = false;
    Show();
    EXPECT_EQ(Control("txtTipoCentrale")->text(), Edition::ModelI);
    EXPECT_TRUE(Control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
}

TEST_P(CustomerFormTest, ARefusalKeepsTheFormOpenWithWhatWasTyped) {
    // A master row of the same name but another type (5) makes the store refuse; the form keeps
    // the typed name and shows NameUsedByOtherType.
    InsertMasterRow("Bianchi", "0100", 5);
    Show();
    Type("txtNome", "Bianchi");
    Control<QPushButton>("BitBtn1")->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Control("txtNome")->text(), "Bianchi");
    EXPECT_EQ(LastMessage(), ws.Text(Texts::NameUsedByOtherType));
}

TEST_P(CustomerFormTest, TheGenerateButtonFillsTheFirstFreeCode) {
    InsertMasterRow("A", "0000", 21);
    Show();
    // With 0000 taken, the button fills the lowest free code, 0001.
    Control<QPushButton>("btnfindcode")->click();
    EXPECT_EQ(Control("txtCodiceCliente")->text(), "0001");
}

TEST(CustomerFormDate, TheTimeOfDayIsShownOnlyWhenItIsNotMidnight) {
    QDateTime midnight(QDate(2024, 5, 31), QTime(0, 0));
    QDateTime afternoon(QDate(2024, 5, 31), QTime(15, 30));
    // LastChangeText takes a system_clock time point; this converts through milliseconds since the
    // epoch.
    auto at = [](const QDateTime& t) {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(t.toMSecsSinceEpoch()));
    };
    const QLocale locale = QLocale::system();
    // At midnight only the date appears, in the system locale's short format; otherwise a space
    // and the short time follow.
    EXPECT_EQ(LastChangeText(at(midnight)), locale.toString(QDate(2024, 5, 31), QLocale::ShortFormat));
    EXPECT_EQ(LastChangeText(at(afternoon)), locale.toString(QDate(2024, 5, 31), QLocale::ShortFormat) + ' ' +
                                                 locale.toString(QTime(15, 30), QLocale::ShortFormat));
}

} // namespace
