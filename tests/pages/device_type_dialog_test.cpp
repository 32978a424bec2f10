// The device type dialog's widgets, and the number boxes' clamp.
#include "base/customer_record.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"
#include "pages/device_type.h"
#include "pages/ui/clamp_edit_value.h"
#include "pages/ui/device_type_dialog.h"
#include "tests/pages/page_state.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Looks a combo box up by object name; the failure message carries the name, so a failure says
// which widget was not found.
QComboBox& Combo(TfrmCodInst& dialog, const char* name) {
    auto* combo = dialog.findChild<QComboBox*>(name);
    EXPECT_NE(combo, nullptr) << name;
    return *combo;
}

} // namespace

TEST(DeviceTypeDialog, OpensOnTheCurrentTypeAndKeepsTheIModelOnTheFirstFamily) {
    // Starts from a customer of type A on release "1.10", which the dialog shows as the "1.1x"
    // family.
    PageState ws(kDeviceTypeA, "1.10");
    TfrmCodInst dialog(ws);
    EXPECT_EQ(dialog.windowTitle(), FromCp1252(ws.Text(Texts::DeviceTypeCaption)));
    QComboBox& model = Combo(dialog, "cbPanel");
    QComboBox& firmware = Combo(dialog, "cbFirmware");
    EXPECT_EQ(model.currentText(), "VR7214-A");
    EXPECT_EQ(firmware.currentText(), "1.1x");
    // The combo boxes carry the label texts as accessible names, so a screen reader says what each
    // list is.
    EXPECT_EQ(model.accessibleName(), FromCp1252(ws.Text(Texts::DeviceModelLabel)));
    EXPECT_EQ(firmware.accessibleName(), FromCp1252(ws.Text(Texts::FirmwareLabel)));
    // Without a help action the help button is not offered.
    EXPECT_FALSE(dialog.findChild<QPushButton*>("tbHelp")->isVisibleTo(&dialog));

    model.setCurrentIndex(DeviceTypeChoices::kModelI);
    EXPECT_EQ(firmware.currentIndex(), DeviceTypeChoices::kFirmware10);
    firmware.setCurrentIndex(DeviceTypeChoices::kFirmware11);
    EXPECT_EQ(firmware.currentIndex(), DeviceTypeChoices::kFirmware10);
    EXPECT_EQ(dialog.Choice().TipoCentrale, kDeviceTypeI);
    EXPECT_EQ(dialog.Choice().Rel_firmware, "1.00");

    // Back on the A model, the second family is accepted again and the choice maps to release
    // "1.10".
    model.setCurrentIndex(DeviceTypeChoices::kModelA);
    firmware.setCurrentIndex(DeviceTypeChoices::kFirmware11);
    EXPECT_EQ(dialog.Choice().TipoCentrale, kDeviceTypeA);
    EXPECT_EQ(dialog.Choice().Rel_firmware, "1.10");

    bool helped = false;
    // Setting a help action makes the button visible, and a click runs the callback.
    dialog.SetHelp([&helped] { helped = true; });
    auto* help = dialog.findChild<QPushButton*>("tbHelp");
    EXPECT_TRUE(help->isVisibleTo(&dialog));
    help->click();
    EXPECT_TRUE(helped);
}

// Worked cases: "700" with bounds 0..693 becomes "693" and is selected; "12" lies inside 0..99 and
// stays unselected; an empty text and "x" both take the lower bound; a masked box holding "5" is
// left alone.
TEST(ClampEditValue, ABoxOutsideItsRangeTakesTheNearestBoundAndIsSelected) {
    struct Case {
        const char* mask;
        const char* text;
        int min, max;
        const char* shown;
        bool selected;
    } cases[] = {
        {"", "700", 0, 693, "693", true}, {"", "12", 0, 99, "12", false}, {"", "", 1, 99, "1", true},
        {"", "x", 0, 99, "0", true},      {"999", "5", 0, 99, "5", false},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        // An empty mask string means the box gets no input mask.
        if (*c.mask)
            box.setInputMask(c.mask);
        box.setText(c.text);
        // Cleared first, so any selection afterwards comes from the clamp alone.
        box.deselect();
        ClampEditValue(box, c.min, c.max);
        // Trimmed, so spaces the box keeps around the digits don't count.
        EXPECT_EQ(box.text().trimmed(), c.shown) << c.text;
        EXPECT_EQ(box.hasSelectedText(), c.selected) << c.text;
    }
    // A spin box is not a line edit, so the call leaves its value untouched.
    QSpinBox other; // not a box it handles
    other.setValue(50);
    ClampEditValue(other, 0, 9);
    EXPECT_EQ(other.value(), 50);
}
