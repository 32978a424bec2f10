/*
 * Drives the SIM PIN dialog through QTest key and mouse clicks. The checks are that its field
 * keeps digits only and at most six of them, that the confirm button is enabled from four digits
 * on, and that clicking it accepts the dialog and hands back the typed PIN.
 */
#include "app/workspace.h"
#include "base/texts.h"
#include "link/ui/sim_pin_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(SimPinDialog, ButtonFromFourDigitsFieldHoldsSixDigitsOnly) {
    Workspace ws;
    TfrmSbloccaPin dialog(ws);
    struct Step {
        const char* typed;
        const char* field;
        bool enabled;
    } steps[] = {{"123", "123", false}, {"4", "1234", true}, {"56", "123456", true}, {"7", "123456", true}};
    for (const auto& s : steps) {
        QTest::keyClicks(dialog.MaskEdit1, s.typed);
        EXPECT_EQ(dialog.MaskEdit1->text().toStdString(), s.field);
        EXPECT_EQ(dialog.BitBtn1->isEnabled(), s.enabled) << s.field;
    }
    dialog.MaskEdit1->clear();
    // Letters and the blank are dropped, which leaves three digits, too few for the button.
    QTest::keyClicks(dialog.MaskEdit1, "12ab 3");
    EXPECT_EQ(dialog.MaskEdit1->text().toStdString(), "123") << "digits only";
    EXPECT_FALSE(dialog.BitBtn1->isEnabled());
}

TEST(SimPinDialog, ButtonAcceptsAndGivesThePin) {
    Workspace ws;
    TfrmSbloccaPin dialog(ws);
    QTest::keyClicks(dialog.MaskEdit1, "9876");
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Pin(), "9876");
}
