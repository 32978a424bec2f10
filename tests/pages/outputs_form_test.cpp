// The outputs page through its widgets, both layouts.
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/qt_text.h"
#include "pages/outputs_page.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/page_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using A = OutputsGridA;
using I = OutputsGridI;
namespace Drive = GridDriver;

// The first function column; kBp sits three columns further on.
constexpr int kFp = A::kFirstFunction;
constexpr int kBp = A::kFirstFunction + 3;

} // namespace

TEST(OutputsFormA, FunctionsReserveAndCommandWordByMouseAndKeyboard) {
    PageWindow f(kDeviceTypeA, "1.10");
    f.Start();
    f.OpenOutputs();
    PageGrid& grid = f.Grid("HyperGrid2");
    // Layout A has five output rows and hides the status bar.
    ASSERT_EQ(grid.model()->rowCount(), 5);
    EXPECT_FALSE(f.window->findChild<QLabel*>("StatusBar1")->isVisible());

    // Output 1 starts with this function ticked, so the click clears it.
    Drive::Click(grid, 1, kFp); // FP is on output 1
    EXPECT_EQ(f.ws.Image.Uscite[1].FP, 0);
    // Ticking output 0 and then output 1 leaves the function only on output 1, since a tick moves
    // it from the other output.
    Drive::Click(grid, 0, kFp);
    Drive::Click(grid, 1, kFp);
    EXPECT_EQ(f.ws.Image.Uscite[0].FP, 0);
    EXPECT_EQ(f.ws.Image.Uscite[1].FP, 1);
    EXPECT_EQ(f.ws.AssignedFunctionCount, 7);

    // Reserving output 4 by keyboard: its functions go, and stay refused.
    Drive::Focus(grid, 3, A::kReserved);
    // Space toggles the focused tick; reserving output 4 removes its two functions, so the count
    // falls from 7 to 5.
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(f.ws.Image.Uscite[3].OUTRESERV, 1);
    EXPECT_EQ(f.ws.AssignedFunctionCount, 5);
    // A function click on a reserved output is refused.
    Drive::Click(grid, 3, kBp);
    EXPECT_EQ(f.ws.Image.Uscite[3].BP, 0);

    // Arrow keys over the ticks change nothing.
    const Tag_GlobalBuffer before = f.ws.Image;
    Drive::Focus(grid, 0, kFp);
    for (int i = 0; i < 8; ++i)
        Drive::Key(grid, Qt::Key_Right);
    for (int i = 0; i < 4; ++i)
        Drive::Key(grid, Qt::Key_Down);
    EXPECT_EQ(f.ws.Image, before);

    // The command word: letters, digits and spaces, ten at most; none for an output
    // that is not reserved.
    Drive::Focus(grid, 3, A::kCommand);
    // '-' is refused and the text stops at ten characters, so "open gate 12-3" keeps "open gate "
    // with its trailing space.
    Drive::Type(grid, "open gate 12-3");
    Drive::Enter(grid);
    EXPECT_EQ(grid.model()->index(3, A::kCommand).data().toString(), "open gate ");
    // Row 2 is not reserved, so typing there opens no editor.
    Drive::Focus(grid, 2, A::kCommand);
    Drive::Type(grid, "X");
    EXPECT_EQ(Drive::OpenEditor(grid), nullptr);

    // The polarity picture toggles and reads "L" or "H".
    Drive::Click(grid, 4, A::kPolarity);
    EXPECT_EQ(f.ws.Image.Uscite[4].Polarita, 0);
    QAccessibleInterface* polarity =
        QAccessible::queryAccessibleInterface(&grid)->tableInterface()->cellAt(4, A::kPolarity);
    EXPECT_EQ(polarity->text(QAccessible::Name), "L");

    // The command word reaches the image only when the page closes.
    f.CloseOpenPage();
    EXPECT_EQ(f.ws.Image.Uscite[3].Messaggio, "open gate ");
}

// On release "1.00" the function columns stay, but the reserve and command columns are hidden.
TEST(OutputsFormA, Firmware100HidesTheReserveAndCommandColumns) {
    PageWindow f(kDeviceTypeA, "1.00");
    f.Start();
    f.OpenOutputs();
    PageGrid& grid = f.Grid("HyperGrid2");
    EXPECT_FALSE(grid.isColumnHidden(A::kLastFunction));
    EXPECT_TRUE(grid.isColumnHidden(A::kReserved));
    EXPECT_TRUE(grid.isColumnHidden(A::kCommand));
}

TEST(OutputsFormI, ReserveConfirmTimedAndOnTimeThroughTheGrid) {
    PageWindow f(kDeviceTypeI);
    f.Start();
    // Every phone entry starts with bit 0x02 set, so the test can later see which entries
    // un-reserving clears.
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        f.ws.Image.NumeriTelefonici[i].Uscite = 0x02;
    f.OpenOutputs();
    PageGrid& grid = f.Grid("hgOutI");
    ASSERT_EQ(grid.model()->rowCount(), 4);
    EXPECT_TRUE(f.window->findChild<QLabel*>("StatusBar1")->isVisible());

    // Reserving output 1 clears its event mask and greys its event cells, and event clicks are
    // refused after that.
    Drive::Click(grid, 1, I::kReserved);
    EXPECT_EQ(f.ws.Image.Uscite[1].MaskEventiKELM_I, 0);
    EXPECT_TRUE(grid.model()->index(1, I::kFirstEvent).data(GridModel::GreyRole).toBool());
    Drive::Click(grid, 1, I::kFirstEvent); // refused while reserved
    EXPECT_EQ(f.ws.Image.Uscite[1].MaskEventiKELM_I, 0);

    Drive::Focus(grid, 1, I::kCommand);
    Drive::Type(grid, "GATE1");
    Drive::Enter(grid);
    Drive::Click(grid, 1, I::kTimed);
    EXPECT_EQ(f.ws.Image.Uscite[1].Tipo, 1);
    Drive::Focus(grid, 1, I::kOnTime);
    // The cell keeps three characters, "300"; closing the page stores 254 in TempoOn.
    Drive::Type(grid, "3001");
    Drive::Enter(grid);
    EXPECT_EQ(grid.model()->index(1, I::kOnTime).data().toString(), "300");

    // The confirmation drop-down opens with Space and stores the chosen item.
    Drive::Focus(grid, 1, I::kConfirm);
    // Space opens the drop-down editor, which has three items.
    Drive::Key(grid, Qt::Key_Space, " ");
    auto* combo = qobject_cast<QComboBox*>(Drive::OpenEditor(grid));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), FromCp1252(f.ws.Text(Texts::ConfirmSms)));
    // Closing the popup, setting the index and emitting activated play a person's pick from the
    // list.
    combo->hidePopup();
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(f.ws.Image.Uscite[1].Conferma, 1);
    // After a pick the editor closes.
    EXPECT_EQ(Drive::OpenEditor(grid), nullptr);

    // The long hint of the column under the mouse.
    Drive::MoveMouseTo(grid, 0, I::kOnTime);
    EXPECT_EQ(f.window->findChild<QLabel*>("StatusBar1")->text(),
              FromCp1252(f.ws.Text(Texts::HintOutputOnTime)));

    // The code box refuses '#' and hides what is typed.
    auto* code = f.window->findChild<QLineEdit*>("Edit1");
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, "ab#12");
    EXPECT_EQ(code->text(), "ab12");
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);

    f.CloseOpenPage();
    EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "GATE1");
    EXPECT_EQ(f.ws.Image.Uscite[1].TempoOn, 254);
    EXPECT_EQ(f.ws.Image.Opzioni.CodUscSms, "ab12");

    // Un-reserving by a click takes the output off every phone number in use.
    f.OpenOutputs();
    PageGrid& again = f.Grid("hgOutI");
    EXPECT_EQ(again.model()->index(1, I::kCommand).data().toString(), "GATE1");
    // Un-reserving clears bit 0x02 on entries 0 to 94 and leaves it set on the later entries.
    Drive::Click(again, 1, I::kReserved);
    for (std::size_t i = 0; i < kPhoneEntries; ++i)
        EXPECT_EQ(f.ws.Image.NumeriTelefonici[i].Uscite, i < 95 ? 0x00 : 0x02) << i;
    // Closing after un-reserving clears the command word, the on time and the confirmation.
    f.CloseOpenPage();
    EXPECT_EQ(f.ws.Image.Uscite[1].Messaggio, "");
    EXPECT_EQ(f.ws.Image.Uscite[1].TempoOn, 0);
    EXPECT_EQ(f.ws.Image.Uscite[1].Conferma, 0);
}

TEST(OutputsFormI, AConfirmationNoItemStandsForShowsAndStaysUnlessAnotherIsChosen) {
    PageWindow f(kDeviceTypeI);
    f.Start();
    f.ws.Image.Uscite[0].OUTRESERV = 1;
    f.ws.Image.Uscite[0].Messaggio = "PUMP";
    f.ws.Image.Uscite[0].Conferma = 6;
    f.OpenOutputs();
    PageGrid& grid = f.Grid("hgOutI");
    // Confirmation 6 matches none of the three items, so the cell shows the plain number.
    EXPECT_EQ(grid.model()->index(0, I::kConfirm).data().toString(), "6");
    // Opening the list and leaving it without a choice stores nothing.
    Drive::Focus(grid, 0, I::kConfirm);
    Drive::Key(grid, Qt::Key_Space, " ");
    auto* combo = qobject_cast<QComboBox*>(Drive::OpenEditor(grid));
    ASSERT_NE(combo, nullptr);
    // The drop-down opens with no current item.
    EXPECT_EQ(combo->currentIndex(), -1);
    combo->hidePopup();
    f.CloseOpenPage();
    // Leaving the list without a choice keeps the stored 6.
    EXPECT_EQ(f.ws.Image.Uscite[0].Conferma, 6);
}
