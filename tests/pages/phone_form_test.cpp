// The phone numbers page through its widgets, in the main window: clicks, keys, the
// navigation flag, typing, leaving and coming back, hints and what accessibility
// clients read.
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/qt_text.h"
#include "common/text.h"
#include "pages/phone_numbers_page.h"
#include "pages/ui/phone_numbers_form.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/page_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Column = PhoneNumbersPage::Column;
namespace Drive = GridDriver;

// Reads the output bits of a 0-based phone entry straight from the image the window edits: bit 0
// is output 1, so 0x02 means output 2 only and 0x00 means none.
std::uint8_t Outputs(const PageWindow& f, int entry) {
    return f.ws.Image.NumeriTelefonici[std::size_t(entry)].Uscite;
}

// Goes through the grid's accessible table interface, as a screen reader would, rather than
// through the model. The two EXPECTs only record a failure, so the lookup still runs after them.
QAccessibleInterface* Cell(PageGrid& grid, int row, int column) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    EXPECT_NE(table, nullptr);
    EXPECT_NE(table->tableInterface(), nullptr);
    return table->tableInterface()->cellAt(row, column);
}

} // namespace

TEST(PhoneForm, ClicksOnOutputCellsKeepOneRunAndReserveTheOutput) {
    PageWindow f(kDeviceTypeI);
    f.Start();
    // If the page does not open, the message lists the tree captions and the first message shown,
    // so the failure says why.
    ASSERT_NE(f.OpenPhoneNumbers(), nullptr)
        << f.TreeCaptions().join("|").toStdString() << " msgs " << f.ui.messages.size()
        << (f.ui.messages.empty() ? "" : f.ui.messages[0].text);
    PageGrid& grid = f.Grid("StringGrid1");
    ASSERT_EQ(grid.model()->rowCount(), 95);

    Drive::Click(grid, 2, Column::kOutput1 + 1); // entry 3, output 2
    EXPECT_EQ(Outputs(f, 2), 0x02);
    EXPECT_EQ(f.ws.Image.Uscite[1].OUTRESERV, 1);
    // Row 5 is entry 6. With entries {3} set, the gap rule makes the column {3,4,5,6}, so entries
    // 4 and 5 gain the bit without being clicked.
    Drive::Click(grid, 5, Column::kOutput1 + 1); // entry 6: the gap is filled
    for (int entry = 2; entry <= 5; ++entry)
        EXPECT_EQ(Outputs(f, entry), 0x02) << entry;
    // The filled gap also shows in the model: row 4 (entry 5) reads as checked through the
    // check-state role.
    EXPECT_EQ(grid.model()->index(4, Column::kOutput1 + 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Row 3 is entry 4, strictly between entries 3 and 6. The whole run goes, and the loop checks
    // all 95 entries so that no stray bit is left.
    Drive::Click(grid, 3, Column::kOutput1 + 1); // inside: the whole run goes
    for (int entry = 0; entry < 95; ++entry)
        EXPECT_EQ(Outputs(f, entry), 0) << entry;
    // Emptying the column does not release output 2: the reservation stays once it is set.
    EXPECT_EQ(f.ws.Image.Uscite[1].OUTRESERV, 1);
    // Clicks on the SMS mark and on the texts change nothing.
    const Tag_GlobalBuffer before = f.ws.Image;
    Drive::Click(grid, 0, Column::kSmsMark);
    Drive::Click(grid, 0, Column::kEntry);
    EXPECT_EQ(f.ws.Image, before);
}

// Arrow keys set the grid's navigating flag. While it is set, a reported click is taken as a key
// move; only Space, or the mouse coming back, acts on a cell.
TEST(PhoneForm, ArrowKeysAndTheWheelNeverToggleSpaceDoes) {
    PageWindow f(kDeviceTypeI);
    f.Start();
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    const Tag_GlobalBuffer before = f.ws.Image;

    // Six Downs from row 0 and one Up leave row 5; Right then Left return to the first output
    // column.
    Drive::Focus(grid, 0, Column::kOutput1);
    for (int i = 0; i < 6; ++i)
        Drive::Key(grid, Qt::Key_Down);
    Drive::Key(grid, Qt::Key_Right);
    Drive::Key(grid, Qt::Key_Left);
    Drive::Key(grid, Qt::Key_Up);
    EXPECT_TRUE(grid.Navigating());
    EXPECT_EQ(grid.currentIndex().row(), 5);
    EXPECT_EQ(grid.currentIndex().column(), Column::kOutput1);
    // One wheel notch each way (a delta of 120 is one notch) over a tick cell must not toggle it.
    Drive::Wheel(grid, 5, Column::kOutput1, -120);
    Drive::Wheel(grid, 5, Column::kOutput1, 120);
    EXPECT_EQ(f.ws.Image, before);

    // A click reported while the keys move the cell is one of those moves: nothing.
    emit grid.clicked(grid.currentIndex());
    EXPECT_EQ(f.ws.Image, before);
    // Moving the mouse is the person's hand back on it.
    Drive::MoveMouseTo(grid, 5, Column::kOutput1);
    EXPECT_FALSE(grid.Navigating());

    // Space is the keyboard's click on the current tick cell.
    Drive::Focus(grid, 5, Column::kOutput1);
    // Entry 6's column is empty, so the first Space sets it alone (0x01). The second Space hits a
    // run of one entry and clears it.
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(Outputs(f, 5), 0x01);
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(Outputs(f, 5), 0x00);
}

// Variant A has 8 entries, and the typed text stays in the grid's model until the page closes.
TEST(PhoneForm, TypingGoesThroughTheKeyFiltersAndReachesTheImageWhenThePageCloses) {
    PageWindow f(kDeviceTypeA);
    f.Start();
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    ASSERT_EQ(grid.model()->rowCount(), 8);

    Drive::Focus(grid, 1, Column::kName);
    Drive::Type(grid, "Office");
    Drive::Enter(grid);
    EXPECT_EQ(grid.model()->index(1, Column::kName).data().toString(), "Office");

    // Letters and "-" never reach a number; the first refused key opens no editor.
    Drive::Focus(grid, 1, Column::kNumber);
    // "a" is refused before any editor opens, so a refused first key leaves the cell closed.
    Drive::Type(grid, "a");
    EXPECT_EQ(Drive::OpenEditor(grid), nullptr);
    // "+39-02a12" drops '-' and 'a', which leaves "+390212".
    Drive::Type(grid, "+39-02a12");
    Drive::Enter(grid);
    EXPECT_EQ(grid.model()->index(1, Column::kNumber).data().toString(), "+390212");

    // A 21st character is refused.
    Drive::Focus(grid, 2, Column::kName);
    // Of 23 letters only the first 20 are kept.
    Drive::Type(grid, "ABCDEFGHIJKLMNOPQRSTUVW");
    Drive::Enter(grid);
    EXPECT_EQ(grid.model()->index(2, Column::kName).data().toString(), "ABCDEFGHIJKLMNOPQRST");

    // The prefix box: digits only, four at most.
    auto* prefix = f.window->findChild<QLineEdit*>("edPrefisso");
    ASSERT_NE(prefix, nullptr);
    prefix->setFocus();
    // From "0x0417", 'x' is refused, "0041" fills the four places, and the final '7' would be a
    // fifth digit, so it is refused too.
    QTest::keyClicks(prefix, "0x0417");
    EXPECT_EQ(prefix->text(), "0041");
    // Pasted or committed by an input method, text goes through the same rule a key at a time.
    QGuiApplication::clipboard()->setText("98x7\"65");
    prefix->selectAll();
    QTest::keySequence(prefix, QKeySequence::Paste);
    EXPECT_EQ(prefix->text(), "9876");
    // end(false) puts the cursor after "00" without selecting anything, so the committed text is
    // appended. Of "4-1\r7", '4' and '1' pass, '-' and the carriage return are refused, and '7'
    // would be a fifth digit.
    prefix->setText("00");
    prefix->end(false);
    QInputMethodEvent commit;
    commit.setCommitString("4-1\r7");
    QApplication::sendEvent(prefix, &commit);
    EXPECT_EQ(prefix->text(), "0041");

    // The grid edits are not in the image yet; closing the page writes them.
    EXPECT_NE(f.ws.Image.NumeriTelefonici[1].Descrizione, "Office");
    f.CloseOpenPage();
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[1].Descrizione, "Office");
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[1].Numero, "+390212");
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[2].Descrizione, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(f.ws.Image.Opzioni.Prefisso, "0041");
}

// Leaving the page with the number editor still open keeps the typed text: opening the outputs
// node stores it in the image.
TEST(PhoneForm, AnEditStillOpenWhenThePageIsLeftIsKeptAndShownAgainOnReturn) {
    PageWindow f(kDeviceTypeI);
    f.Start();
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    Drive::Focus(grid, 40, Column::kNumber);
    Drive::Type(grid, "0612345");
    ASSERT_NE(Drive::OpenEditor(grid), nullptr); // still typing
    f.OpenOutputs();                             // another node
    EXPECT_EQ(f.ws.Image.NumeriTelefonici[40].Numero, "0612345");

    f.OpenPhoneNumbers();
    // The grid is found again by name after the page reopens, and it shows the kept text.
    PageGrid& again = f.Grid("StringGrid1");
    EXPECT_EQ(again.model()->index(40, Column::kNumber).data().toString(), "0612345");
    auto* digits = f.window->findChild<QSpinBox*>("seCifreRim");
    // The digits box value reaches the image on close and is shown again when the page reopens.
    digits->setValue(3);
    f.CloseOpenPage();
    EXPECT_EQ(f.ws.Image.Opzioni.CifreRim, 3);
    f.OpenPhoneNumbers();
    EXPECT_EQ(f.window->findChild<QSpinBox*>("seCifreRim")->value(), 3);
}

TEST(PhoneForm, VariantAFirmware100HasNoStatusStripAndTheDigitsBoxDisabledWithItsValue) {
    PageWindow f(kDeviceTypeA, "1.00");
    f.Start();
    // Set before the page opens, so that Load reads it; the disabled box must still show 2.
    f.ws.Image.Opzioni.CifreRim = 2;
    f.OpenPhoneNumbers();
    auto* digits = f.window->findChild<QSpinBox*>("seCifreRim");
    EXPECT_FALSE(digits->isEnabled());
    EXPECT_EQ(digits->value(), 2);
    EXPECT_FALSE(f.window->findChild<QLabel*>("StatusBar1")->isVisible());
    PageGrid& grid = f.Grid("StringGrid1");
    const Tag_GlobalBuffer before = f.ws.Image;
    // On variant A the output cells are grey, so neither a click nor Space on them changes the
    // image.
    Drive::Click(grid, 0, Column::kOutput1);
    Drive::Focus(grid, 0, Column::kOutput1);
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(f.ws.Image, before);
}

TEST(PhoneForm, TheLongHintOfTheCellUnderTheMouseOrCurrentByKeyboardShowsInTheStatusStrip) {
    PageWindow f(kDeviceTypeI);
    f.Start();
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    auto* strip = f.window->findChild<QLabel*>("StatusBar1");
    ASSERT_TRUE(strip->isVisible());
    // Row 3 (entry 4), output 3 column: the strip shows the outputs hint.
    Drive::MoveMouseTo(grid, 3, Column::kOutput1 + 2);
    EXPECT_EQ(strip->text(), FromCp1252(f.ws.Text(Texts::HintPhoneOutputs)));
    Drive::MoveMouseTo(grid, 3, Column::kNumber);
    EXPECT_EQ(strip->text(), FromCp1252(f.ws.Text(Texts::HintPhoneNumber)));
    // Right from the entry column lands on the name column, the next one. The keyboard move shows
    // the same hint that the cell's tooltip role carries.
    Drive::Focus(grid, 0, Column::kEntry);
    Drive::Key(grid, Qt::Key_Right);
    EXPECT_EQ(strip->text(), FromCp1252(f.ws.Text(Texts::HintPhoneName)));
    EXPECT_EQ(grid.model()->index(0, Column::kName).data(Qt::ToolTipRole).toString(),
              FromCp1252(f.ws.Text(Texts::HintPhoneName)));

    // The page's boxes too: the mouse over the prefix box.
    auto* prefix = f.window->findChild<QLineEdit*>("edPrefisso");
    // A synthetic Enter event acts as the mouse entering the box without moving the real cursor.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(prefix, &enter);
    EXPECT_EQ(strip->text(), FromCp1252(f.ws.Text(Texts::HintPrefix)));
    EXPECT_EQ(prefix->accessibleName(), FromCp1252(f.ws.Text(Texts::PrefixGroup)));
    EXPECT_EQ(prefix->accessibleDescription(), FromCp1252(f.ws.Text(Texts::HintPrefix)));
}

TEST(PhoneForm, AccessibilityClientsReadTicksAsCheckableItemsAndGreyCellsAsNotEditable) {
    PageWindow f(kDeviceTypeI);
    f.Start();
    // Entry 1 goes to output 1. Input 3's SMS mask bit 0 marks entry 1 in the SMS column.
    f.ws.Image.NumeriTelefonici[0].Uscite = 0x01;
    f.ws.Image.Ingressi[2].MaskSms = 0x01;
    f.OpenPhoneNumbers();
    PageGrid& grid = f.Grid("StringGrid1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&grid)->text(QAccessible::Name),
              FromCp1252(f.ws.Text(Texts::PhonePageGroup)));

    // A set output cell is checkable and checked, and is named by its column header.
    QAccessibleInterface* ticked = Cell(grid, 0, Column::kOutput1);
    ASSERT_NE(ticked, nullptr);
    EXPECT_TRUE(ticked->state().checkable);
    EXPECT_TRUE(ticked->state().checked);
    EXPECT_EQ(ticked->text(QAccessible::Name), "Out1");
    QAccessibleInterface* clear = Cell(grid, 1, Column::kOutput1);
    EXPECT_TRUE(clear->state().checkable);
    EXPECT_FALSE(clear->state().checked);

    // The SMS mark: its state is read, but it is changed on the SMS page.
    QAccessibleInterface* mark = Cell(grid, 0, Column::kSmsMark);
    EXPECT_TRUE(mark->state().checked);
    EXPECT_FALSE(mark->state().checkable);
    // Row 20 lies past the first 8 rows, so its SMS mark is grey: named "not available", not
    // checkable, not editable.
    QAccessibleInterface* grey = Cell(grid, 20, Column::kSmsMark);
    EXPECT_EQ(grey->text(QAccessible::Name), FromCp1252(f.ws.Text(Texts::NotAvailable)));
    EXPECT_FALSE(grey->state().checkable);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(20, Column::kSmsMark)) & Qt::ItemIsEditable);

    EXPECT_EQ(Cell(grid, 0, Column::kNumber)->text(QAccessible::Name), "");
    // An empty number reads as empty text, while the name column shows the default "Phone 01" and
    // has the name hint as its description.
    EXPECT_EQ(Cell(grid, 0, Column::kName)->text(QAccessible::Name), "Phone 01");
    EXPECT_EQ(Cell(grid, 0, Column::kName)->text(QAccessible::Description),
              FromCp1252(f.ws.Text(Texts::HintPhoneName)));
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
    EXPECT_EQ(table->columnDescription(Column::kOutput1 + 3), "Out4");
    EXPECT_EQ(table->columnDescription(Column::kNumber), FromCp1252(f.ws.Text(Texts::ColumnNumber)));

    // An assistive tool's check is a click through the rules.
    grid.model()->setData(grid.model()->index(4, Column::kOutput1), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Outputs(f, 1), 0x01); // the run from entry 1 to 5
    EXPECT_EQ(Outputs(f, 4), 0x01);
}
