#include "archive/archive_location.h"
#include "archive/ui/archive_dialog.h"
#include "base/texts.h"
#include "tests/archive/archive_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace {

class ArchiveDialogTest : public ArchiveTest {
protected:
    ArchiveDialogTest() : store(QString::fromStdString(dir / "Kelm.conf"), QSettings::IniFormat) {}

    template <class W> W* Control(const char* name) {
        auto* widget = dialog.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Stored() { return store.value("Miscellaneous/Archive").toString(); }

    QSettings store;
    ArchiveDialog dialog{ws, store, ui};
};

TEST_F(ArchiveDialogTest, AServerUriIsStoredAndTheDataFolderChoiceRemovesIt) {
    dialog.show();
    EXPECT_TRUE(Control<QRadioButton>("rbLocal")->isChecked());
    EXPECT_FALSE(Control<QLineEdit>("txtUri")->isEnabled());
    Control<QRadioButton>("rbServer")->click();
    EXPECT_TRUE(Control<QLineEdit>("txtUri")->isEnabled());
    Control<QLineEdit>("txtUri")->setText("  postgresql://installer@db.example/customers ");
    Control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ws.Settings.Archive, "postgresql://installer@db.example/customers");
    EXPECT_EQ(Stored(), "postgresql://installer@db.example/customers");
    EXPECT_TRUE(ui.messages.empty());

    ArchiveDialog again(ws, store, ui);
    EXPECT_TRUE(again.findChild<QRadioButton*>("rbServer")->isChecked());
    again.ChooseServer(false);
    EXPECT_TRUE(again.Confirm());
    EXPECT_EQ(ws.Settings.Archive, "");
    EXPECT_FALSE(store.contains("Miscellaneous/Archive"));
}

// A password never reaches the settings: OK refuses and says where it goes instead.
TEST_F(ArchiveDialogTest, AUriWithAPasswordOrNoUriAtAllIsRefused) {
    dialog.show();
    dialog.ChooseServer(true);
    for (const char* uri : {"postgresql://installer:secret@db.example/customers", "", "db.example"}) {
        SCOPED_TRACE(uri);
        ui.messages.clear();
        Control<QLineEdit>("txtUri")->setText(uri);
        Control<QPushButton>("BitBtn1")->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(LastMessage().find("secret"), std::string::npos);
        EXPECT_EQ(ws.Settings.Archive, "");
        EXPECT_FALSE(store.contains("Miscellaneous/Archive"));
    }
    EXPECT_NE(ui.messages.size(), 0u);
}

TEST_F(ArchiveDialogTest, ASettingHoldingAPasswordIsShownWithoutIt) {
    ws.Settings.Archive = "postgresql://installer:secret@db.example/customers";
    ArchiveDialog shown(ws, store, ui);
    EXPECT_EQ(shown.findChild<QLineEdit*>("txtUri")->text(), "postgresql://installer@db.example/customers");
}

TEST_F(ArchiveDialogTest, TheTestButtonSaysWhetherTheServerAnswers) {
    dialog.show();
    dialog.ChooseServer(true);
    Control<QLineEdit>("txtUri")->setText("postgresql://installer@127.0.0.1:1/customers?connect_timeout=3");
    Control<QPushButton>("btnTest")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Warning);
    EXPECT_NE(LastMessage().find("127.0.0.1:1/customers"), std::string::npos) << LastMessage();

    const auto server = TestPgServerUri();
    if (!server)
        return;
    ui.messages.clear();
    Control<QLineEdit>("txtUri")->setText(QString::fromStdString(*server));
    Control<QPushButton>("btnTest")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Information) << LastMessage();
    EXPECT_EQ(LastMessage().rfind(ws.Text(Texts::ArchiveTestPassed), 0), 0u);
}

} // namespace
