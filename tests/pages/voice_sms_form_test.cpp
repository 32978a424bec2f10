// The variant A voice dialer and SMS pages through their widgets, in the main window:
// ticks by mouse and keyboard, the drop-downs, typing into the names and texts, the rule
// applied on one page seen on the other, the floating phone-number label, and what
// reaches the image when the page closes.
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/grid/banded_header.h"
#include "base/ui/grid/page_grid.h"
#include "base/ui/qt_text.h"
#include "pages/sms_page_a.h"
#include "pages/voice_dialer_page.h"
#include "tests/pages/grid_driver.h"
#include "tests/pages/page_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Voice = VoiceInputsGrid;
using Sms = SmsInputsGridA;
namespace Drive = GridDriver;

QWidget* OpenVoiceDialer(PageWindow& f) {
    return f.Open(Texts::PageVoiceDialer);
}

QWidget* OpenSms(PageWindow& f) {
    return f.Open(Texts::PageSms);
}

// Opens the drop-down of a cell by keyboard and picks item `index` in it.
void Pick(PageGrid& grid, int row, int column, int index) {
    Drive::Focus(grid, row, column);
    Drive::Key(grid, Qt::Key_Space, " ");
    auto* combo = qobject_cast<QComboBox*>(Drive::OpenEditor(grid));
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QApplication::processEvents();
}

QStringList Items(PageGrid& grid, int row, int column) {
    Drive::Focus(grid, row, column);
    Drive::Key(grid, Qt::Key_Space, " ");
    auto* combo = qobject_cast<QComboBox*>(Drive::OpenEditor(grid));
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    if (combo) {
        combo->hidePopup();
        Drive::Key(grid, Qt::Key_Escape);
    }
    return items;
}

void HoverHeader(PageGrid& grid, int column) {
    QWidget* header = grid.Header().viewport();
    const QPoint at(grid.Header().sectionViewportPosition(column) + grid.columnWidth(column) / 2,
                    header->height() - 4);
    QMouseEvent move(QEvent::MouseMove, at, header->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    QApplication::processEvents();
}

} // namespace

TEST(VoiceDialerForm, TicksByMouseAndKeyboardAndTheServiceInputRefusesThem) {
    PageWindow f(kDeviceTypeA, "1.10");
    f.Start();
    ASSERT_NE(OpenVoiceDialer(f), nullptr);
    PageGrid& grid = f.Grid("HyperGrid1");
    ASSERT_EQ(grid.model()->rowCount(), 4);
    ASSERT_EQ(grid.model()->columnCount(), Voice::kColumnCount);
    EXPECT_FALSE(f.window->findChild<QLabel*>("StatusBar1")->isVisible());

    Drive::Click(grid, 1, Voice::kFirstPhone + 2);
    EXPECT_EQ(f.ws.Image.Ingressi[1].MaskTel, 0x04);
    Drive::Click(grid, 0, Voice::kPolarity);
    EXPECT_EQ(f.ws.Image.Ingressi[0].Polarita, 0);
    EXPECT_EQ(grid.model()->index(0, Voice::kPolarity).data().toString(), "L");

    // The arrow keys and the wheel move over the ticks without toggling any.
    const Tag_GlobalBuffer before = f.ws.Image;
    Drive::Focus(grid, 0, Voice::kFirstPhone);
    for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
        Drive::Key(grid, key);
    emit grid.clicked(grid.currentIndex());
    Drive::Wheel(grid, 2, Voice::kFirstPhone, -120);
    EXPECT_EQ(f.ws.Image, before);
    // Space on the current tick is the keyboard's click.
    Drive::Focus(grid, 2, Voice::kFirstPhone + 7);
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(f.ws.Image.Ingressi[2].MaskTel, 0x80);

    // Input 2 a service input: its calls go, its ticks and message refuse.
    Drive::Click(grid, 1, Voice::kService);
    EXPECT_EQ(f.ws.Image.Ingressi[1].Serv, 1);
    EXPECT_EQ(f.ws.Image.Ingressi[1].MaskTel, 0);
    Drive::Click(grid, 1, Voice::kFirstPhone);
    EXPECT_EQ(f.ws.Image.Ingressi[1].MaskTel, 0);
    Drive::Focus(grid, 1, Voice::kMessage);
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(Drive::OpenEditor(grid), nullptr);

    // Input 4 switching calls: number 1 ticked, the other seven grey.
    Drive::Click(grid, 3, Voice::kSwitch);
    EXPECT_EQ(f.ws.Image.Opzioni.CommutaChiama, 1);
    EXPECT_EQ(grid.model()->index(3, Voice::kFirstPhone).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    for (int c = Voice::kFirstPhone + 1; c <= Voice::kLastPhone; ++c)
        EXPECT_TRUE(grid.model()->index(3, c).data(GridModel::GreyRole).toBool()) << c;
    // The gateway cells of inputs 1 to 3 are grey and say so.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    EXPECT_EQ(table->tableInterface()->cellAt(0, Voice::kGateway)->text(QAccessible::Name),
              FromCp1252(f.ws.Text(Texts::NotAvailable)));
    QAccessibleInterface* service = table->tableInterface()->cellAt(1, Voice::kService);
    EXPECT_TRUE(service->state().checkable);
    EXPECT_TRUE(service->state().checked);
}

TEST(VoiceDialerForm, ARenamedMessageShowsInTheDropDownsAtOnceAndEverythingIsStoredOnClose) {
    PageWindow f(kDeviceTypeA, "1.10");
    f.Start();
    f.ws.Image.Opzioni.VoceInLinea = 0; // no voice mode stored
    OpenVoiceDialer(f);
    PageGrid& inputs = f.Grid("HyperGrid1");
    PageGrid& messages = f.Grid("StringGrid2");
    auto* first = f.window->findChild<QRadioButton*>("RadioButton1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isChecked());

    // Message 3 renamed: input 2, which plays it, shows the new name; so does the list.
    Pick(inputs, 1, Voice::kMessage, 2);
    EXPECT_EQ(f.ws.Image.Ingressi[1].Messaggio, 2);
    Drive::Focus(messages, 2, MessagesGrid::kName);
    Drive::Key(messages, Qt::Key_F2);
    Drive::Key(messages, Qt::Key_A, "a"); // the editor's text is selected: replaced
    QTest::keyClick(Drive::OpenEditor(messages), Qt::Key_A, Qt::ControlModifier);
    Drive::Type(messages, "Fire brigade");
    Drive::Enter(messages);
    EXPECT_EQ(inputs.model()->index(1, Voice::kMessage).data().toString(), "Fire brigade");
    EXPECT_EQ(Items(inputs, 0, Voice::kMessage).value(2), "Fire brigade");
    // Twenty characters at most.
    Drive::Focus(messages, 4, MessagesGrid::kName);
    Drive::Key(messages, Qt::Key_Delete);
    Drive::Type(messages, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Drive::Enter(messages);
    EXPECT_EQ(messages.model()->index(4, MessagesGrid::kName).data().toString(), "ABCDEFGHIJKLMNOPQRST");

    f.window->findChild<QRadioButton*>("RadioButton3")->click();
    f.window->findChild<QCheckBox*>("CheckBox1")->click();
    EXPECT_EQ(f.ws.Image.Messaggi[2].Descrizione, "Message 03");
    f.CloseOpenPage();
    EXPECT_EQ(f.ws.Image.Messaggi[2].Descrizione, "Fire brigade");
    EXPECT_EQ(f.ws.Image.Messaggi[4].Descrizione, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(f.ws.Image.Opzioni.Selezione, 1);
    EXPECT_EQ(f.ws.Image.Opzioni.VoceInLinea + f.ws.Image.Opzioni.Squillo, 0);
    EXPECT_EQ(f.ws.Image.Opzioni.Richiama, 1);
    // And comes back.
    OpenVoiceDialer(f);
    EXPECT_TRUE(f.window->findChild<QRadioButton*>("RadioButton3")->isChecked());
    EXPECT_EQ(f.Grid("StringGrid2").model()->index(2, MessagesGrid::kName).data().toString(), "Fire brigade");
}

TEST(VoiceDialerForm, Firmware100IgnoresTheServiceAndInput4OptionClicks) {
    PageWindow f(kDeviceTypeA, "1.00");
    f.Start();
    f.ws.Image.Opzioni.UsaGsm = 1; // as an archive could hold it
    OpenVoiceDialer(f);
    EXPECT_EQ(f.ws.Image.Opzioni.UsaGsm, 0); // showing the page clears it
    PageGrid& grid = f.Grid("HyperGrid1");
    const Tag_GlobalBuffer before = f.ws.Image;
    Drive::Click(grid, 0, Voice::kService);
    Drive::Click(grid, 3, Voice::kGateway);
    Drive::Click(grid, 3, Voice::kSwitch);
    EXPECT_EQ(f.ws.Image, before);
}

TEST(SmsForm, TextsTakeOnlyTheirKeysAndAreStoredWithoutLeadingBlanks) {
    PageWindow f(kDeviceTypeA, "1.10");
    f.Start();
    ASSERT_NE(OpenSms(f), nullptr);
    PageGrid& texts = f.Grid("StringGrid3");
    ASSERT_EQ(texts.model()->rowCount(), 8);

    Drive::Focus(texts, 0, SmsTextsGridA::kText);
    Drive::Key(texts, Qt::Key_F2);
    QTest::keyClick(Drive::OpenEditor(texts), Qt::Key_A, Qt::ControlModifier);
    Drive::Type(texts, QString::fromUtf8("  Alarm [zone] é_1"));
    Drive::Enter(texts);
    EXPECT_EQ(texts.model()->index(0, SmsTextsGridA::kText).data().toString(), "  Alarm zone 1");
    // A 121st character is refused.
    Drive::Focus(texts, 1, SmsTextsGridA::kText);
    Drive::Key(texts, Qt::Key_Delete);
    Drive::Type(texts, QString(125, 'w'));
    Drive::Enter(texts);
    EXPECT_EQ(texts.model()->index(1, SmsTextsGridA::kText).data().toString().size(), 120);

    // Still typing when another page is chosen: the text is kept.
    Drive::Focus(texts, 2, SmsTextsGridA::kText);
    Drive::Type(texts, "Gas");
    ASSERT_NE(Drive::OpenEditor(texts), nullptr);
    OpenVoiceDialer(f);
    EXPECT_EQ(f.ws.Image.SmsS[1].Descrizione, "Alarm zone 1");
    EXPECT_EQ(f.ws.Image.SmsS[2].Descrizione, std::string(120, 'w'));
    EXPECT_EQ(f.ws.Image.SmsS[3].Descrizione, "Gas");
}

TEST(SmsForm, DropDownsTicksAndInput4Options) {
    PageWindow f(kDeviceTypeA, "1.10");
    f.Start();
    OpenSms(f);
    PageGrid& grid = f.Grid("HyperGrid1");
    ASSERT_EQ(grid.model()->columnCount(), Sms::kColumnCount);
    EXPECT_EQ(Items(grid, 0, Sms::kActivation),
              QStringList({"None", "SMS1", "SMS2", "SMS3", "SMS4", "SMS5", "SMS6", "SMS7", "SMS8"}));
    Pick(grid, 0, Sms::kActivation, 3);
    Pick(grid, 0, Sms::kRestore, 8);
    EXPECT_EQ(f.ws.Image.Ingressi[0].SmsA, 3);
    EXPECT_EQ(f.ws.Image.Ingressi[0].SmsR, 8);
    Drive::Click(grid, 0, Sms::kFirstPhone + 1);
    EXPECT_EQ(f.ws.Image.Ingressi[0].MaskSms, 0x02);

    // Call switch on input 4, then the GSM line: the switch goes, the ticks are grey.
    Drive::Click(grid, 3, Sms::kFirstPhone);
    Drive::Click(grid, 3, Sms::kSwitch);
    EXPECT_EQ(f.ws.Image.Ingressi[3].MaskTel, 0x01);
    EXPECT_EQ(f.ws.Image.Ingressi[3].MaskSms, 0);
    Drive::Click(grid, 3, Sms::kGateway);
    EXPECT_EQ(f.ws.Image.Opzioni.UsaGsm, 1);
    EXPECT_EQ(f.ws.Image.Opzioni.CommutaChiama, 0);
    EXPECT_EQ(grid.model()->index(3, Sms::kSwitch).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(grid.model()->index(3, Sms::kFirstPhone).data(GridModel::GreyRole).toBool());
    Drive::Focus(grid, 3, Sms::kActivation);
    Drive::Key(grid, Qt::Key_Space, " ");
    EXPECT_EQ(Drive::OpenEditor(grid), nullptr); // no choice for the GSM line

    // An input with service still takes a new SMS choice.
    Drive::Click(grid, 1, Sms::kService);
    Pick(grid, 1, Sms::kActivation, 2);
    EXPECT_EQ(f.ws.Image.Ingressi[1].SmsA, 2);
}

TEST(SmsForm, TheHeaderOfANumbersColumnFloatsItsNameAndNumberBesideThePointer) {
    PageWindow f(kDeviceTypeA, "1.10");
    f.Start();
    f.ws.Image.NumeriTelefonici[2].Descrizione = "Guard";
    f.ws.Image.NumeriTelefonici[2].Numero = "3471112223";
    OpenSms(f);
    PageGrid& grid = f.Grid("HyperGrid1");
    QLabel& note = grid.HeaderNoteLabel();
    EXPECT_FALSE(note.isVisible());

    HoverHeader(grid, Sms::kFirstPhone + 2);
    EXPECT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), "Guard[3471112223]");
    const QPoint pointer = grid.Header().viewport()->mapToGlobal(
        QPoint(grid.Header().sectionViewportPosition(Sms::kFirstPhone + 2) +
                   grid.columnWidth(Sms::kFirstPhone + 2) / 2,
               0));
    EXPECT_EQ(note.x(), pointer.x() - 70);
    // Over a header without a number, over the cells, and off the header: gone.
    HoverHeader(grid, Sms::kService);
    EXPECT_FALSE(note.isVisible());
    HoverHeader(grid, Sms::kFirstPhone);
    EXPECT_TRUE(note.isVisible());
    Drive::MoveMouseTo(grid, 0, Sms::kFirstPhone);
    EXPECT_FALSE(note.isVisible());
    HoverHeader(grid, Sms::kFirstPhone);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid.Header().viewport(), &leave);
    EXPECT_FALSE(note.isVisible());
    // A screen reader hears it with the column.
    EXPECT_TRUE(grid.model()
                    ->headerData(Sms::kFirstPhone + 2, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                    .toString()
                    .endsWith("Guard[3471112223]"));
    // The voice dialer's grid has it too.
    OpenVoiceDialer(f);
    PageGrid& voice = f.Grid("HyperGrid1");
    HoverHeader(voice, Voice::kFirstPhone + 2);
    EXPECT_EQ(voice.HeaderNoteLabel().text(), "Guard[3471112223]");
    EXPECT_TRUE(voice.HeaderNoteLabel().isVisible());
    f.CloseOpenPage();
}

TEST(VoiceAndSmsForms, ARuleAppliedOnTheVoiceDialerIsSeenOnTheSmsPage) {
    PageWindow f(kDeviceTypeA, "1.10");
    f.Start();
    OpenSms(f);
    PageGrid& sms = f.Grid("HyperGrid1");
    Drive::Click(sms, 1, Sms::kFirstPhone + 3);
    Pick(sms, 1, Sms::kActivation, 4);
    Drive::Click(sms, 3, Sms::kFirstPhone + 5);
    ASSERT_EQ(f.ws.Image.Ingressi[1].MaskSms, 0x08);

    // On the voice dialer: input 2 becomes a service input, input 4 switches calls.
    OpenVoiceDialer(f);
    PageGrid& voice = f.Grid("HyperGrid1");
    Drive::Click(voice, 1, Voice::kService);
    Drive::Click(voice, 3, Voice::kSwitch);

    OpenSms(f);
    PageGrid& again = f.Grid("HyperGrid1");
    const auto cell = [&again](int row, int column) { return again.model()->index(row, column); };
    EXPECT_EQ(cell(1, Sms::kService).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(cell(1, Sms::kFirstPhone + 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(cell(1, Sms::kActivation).data().toString(), "None");
    Drive::Click(again, 1, Sms::kFirstPhone); // a service input sends no SMS
    EXPECT_EQ(f.ws.Image.Ingressi[1].MaskSms, 0);
    EXPECT_EQ(cell(3, Sms::kSwitch).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(cell(3, Sms::kFirstPhone + 5).data(GridModel::GreyRole).toBool());
    EXPECT_EQ(f.ws.Image.Ingressi[3].MaskSms, 0);
}
