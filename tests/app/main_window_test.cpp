/*
 * Checks the main window's start for both device variants, its captions taken from language files,
 * and how commands are connected and report errors. It also checks how choosing tree nodes opens
 * pages, what a page can refuse, and what closing and choosing a language store and refresh. Each
 * test builds a MainWindowFixture and sets stored values before Start where the start depends on
 * them. It then acts through actions, the tree or hooks on the window.
 */
#include "app/ui/logo_page.h"
#include "app/ui/page_button.h"
#include "app/ui/page_host.h"
#include "base/texts.h"
#include "base/ui/lcd_display.h"
#include "base/ui/qt_translations.h"
#include "tests/app/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {
// One device variant: the TipoCentrale value stored before start, the root and page captions the
// tree must show, its phone entry count, whether it offers remote programming, and whether Panel2
// is visible.
struct VariantCase {
    const char* tipo;
    QString root;
    QStringList pages;
    int phoneEntryCount;
    bool remote;
    bool lcdShown;
};

const VariantCase kVariants[] = {
    {"21",
     "VR7214-A",
     {"Phone numbers", "Voice dialer", "SMS", "Outputs", "Call lists", "Status"},
     7,
     false,
     true},
    {"22",
     "VR7214-I",
     {"Phone numbers", "SMS", "Outputs", "Digital communicator", "Call lists", "Status"},
     94,
     true,
     false},
};

// Menu items with the English words of their language texts.
const std::pair<const char*, const char*> kMenuCaptions[] = {
    {"mFile1Action", "&File"},
    {"mInit1", "&New..."},
    {"mSave1", "&Save..."},
    {"mEsci1", "E&xit"},
    {"mImpostazioni1Action", "&Settings"},
    {"mLayoutAction", "&Layout"},
    {"mCartelle", "Pages"},
    {"mClienti1", "Customers"},
    {"Aiuto1Action", "&Help"},
    {"mProgrammazioneAction", "&Programming"},
    {"mCarica", "&Load"},
    {"mInvia", "&Send"},
    {"Porteseriali1", "Serial port"},
    {"lingua1", "&Language..."},
    {"mAiuto", "&Manual"},
    {"impostazioni1", "Device type"},
    {"remota1", "&Remote programming..."},
};
} // namespace

TEST(MainWindow, BothVariantsShowTheirTreeCaptionsAndRules) {
    // Each variant gets a new fixture, since the variant is read from settings at start.
    for (const auto& variant : kVariants) {
        SCOPED_TRACE(variant.tipo);
        MainWindowFixture f;
        f.Set("Miscellaneous/TipoCentrale", variant.tipo);
        f.Start();

        // The root caption comes first, then one caption per page, in tree order.
        EXPECT_EQ(f.TreeCaptions(), QStringList{variant.root} + variant.pages);
        EXPECT_EQ(f.ws.PhoneEntryCount, variant.phoneEntryCount);
        EXPECT_EQ(f.window->windowTitle(), variant.root);
        EXPECT_EQ(f.window->Pages().Layout().RemoteAvailable, variant.remote);
        // At start the root is selected and Panel3 holds the logo page.
        EXPECT_EQ(f.Tree().currentItem(), f.Tree().topLevelItem(0));
        EXPECT_NE(f.Widget("Panel3").findChild<TfrmLogo*>(), nullptr);
        EXPECT_EQ(f.window->PageNameButton().text(), variant.root);
        EXPECT_EQ(f.Widget("Panel2").isVisible(), variant.lcdShown);
        EXPECT_EQ(f.window->Lcd().Line(LcdDisplay::kLinkLine1), "Waiting for");
        EXPECT_EQ(f.window->Lcd().Line(LcdDisplay::kLinkLine2), "GSM network");

        // Remote programming is offered only where the variant has it, and only once it works.
        EXPECT_FALSE(f.Action("remota1").isEnabled());
        f.window->SetCommand(TfrmMain::Command::RemoteProgramming, [] {});
        EXPECT_EQ(f.Action("remota1").isEnabled(), variant.remote);
        EXPECT_TRUE(f.ui.messages.empty());
    }
}

TEST(MainWindow, MenuAndPanelCaptionsComeFromTheLanguage) {
    MainWindowFixture f;
    f.Start();
    for (const auto& [name, caption] : kMenuCaptions)
        EXPECT_EQ(f.Action(name).text(), caption) << name;
    EXPECT_EQ(f.Widget("Panel6").findChild<QLabel*>()->text(), "Pages");
    EXPECT_EQ(f.Widget("Panel4").findChild<QLabel*>()->text(), "Customers");
    auto& list = static_cast<QTreeView&>(f.Widget("lvClienti"));
    EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal).toString(), "Code");
    // The Name column is 130 wide, and a new start folder has no customers.
    EXPECT_EQ(list.columnWidth(0), 130);
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_EQ(f.Action("popupLoad").text(), "&Load");
    EXPECT_EQ(f.Action("popupDelete").text(), "&Delete");
    EXPECT_EQ(f.Action("popupRefresh").text(), "Refresh");
    EXPECT_EQ(f.Action("mClienti1").shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(f.Action("ShortCut1").shortcut(), QKeySequence(Qt::Key_F10));
    // ShortCut1 is hidden from the menu yet still carries F10.
    EXPECT_FALSE(f.Action("ShortCut1").isVisible());
    EXPECT_TRUE(f.Action("mClienti1").isChecked());
    EXPECT_TRUE(f.Action("mCartelle").isChecked());
}

TEST(MainWindow, CommandsThatAreNotConnectedStayDisabled) {
    MainWindowFixture f;
    f.Start();
    // The actions listed first have no command behind them yet and start disabled; those in the
    // second list work without one.
    for (const char* name :
         {"mInit1", "mSave1", "mCarica", "mInvia", "remota1", "impostazioni1", "popupLoad", "popupDelete"})
        EXPECT_FALSE(f.Action(name).isEnabled()) << name;
    for (const char* name : {"mEsci1", "Porteseriali1", "lingua1", "mAiuto", "mClienti1", "mCartelle"})
        EXPECT_TRUE(f.Action(name).isEnabled()) << name;

    int runs = 0;
    // Connecting Download is enough to enable mCarica, and triggering it runs the callback once.
    f.window->SetCommand(TfrmMain::Command::Download, [&] { ++runs; });
    ASSERT_TRUE(f.Action("mCarica").isEnabled());
    f.Action("mCarica").trigger();
    EXPECT_EQ(runs, 1);
}

TEST(MainWindow, CommandErrorsAreShownAndTheWindowGoesOn) {
    MainWindowFixture f;
    f.Start();
    // An exception from a command becomes a single warning with the exception's text, and the
    // window stays usable.
    f.window->SetCommand(TfrmMain::Command::Upload, [] { throw std::runtime_error("port vanished"); });
    f.Action("mInvia").trigger();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "port vanished");
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Warning);
}

TEST(MainWindow, ChoosingANodeOpensItsPageAndTheRootTheLogo) {
    MainWindowFixture f;
    f.Start();
    QTreeWidgetItem* root = f.Tree().topLevelItem(0);
    // Page indexes count the root as 0, so child 2 opens page 3; with no factory set, a
    // placeholder page fills Panel3 and the logo is removed.
    f.Tree().setCurrentItem(root->child(2));
    EXPECT_EQ(f.window->Pages().OpenPageIndex(), 3);
    EXPECT_EQ(f.window->PageNameButton().text(), "SMS");
    EXPECT_EQ(f.Widget("Panel3").findChild<TfrmLogo*>(), nullptr);
    EXPECT_NE(f.Widget("Panel3").findChild<QWidget*>("pagePlaceholder"), nullptr);

    // Going back to the root replaces the placeholder with the logo again.
    f.window->SelectRoot();
    QApplication::processEvents();
    EXPECT_EQ(f.window->Pages().OpenPageIndex(), 0);
    EXPECT_EQ(f.Widget("Panel3").findChild<QWidget*>("pagePlaceholder"), nullptr);
    EXPECT_NE(f.Widget("Panel3").findChild<TfrmLogo*>(), nullptr);
}

TEST(MainWindow, PagesComeFromTheFactoryOfTheirArea) {
    MainWindowFixture f;
    f.Start();
    // Each page area has its own factory; Panel3 shows the widget it returns under the given
    // parent.
    f.window->Pages().SetPageFactory(PageId::Outputs, [](QWidget* parent) {
        auto* page = new QWidget(parent);
        page->setObjectName("TfrmUscite");
        return page;
    });
    f.Tree().setCurrentItem(f.Tree().topLevelItem(0)->child(3));
    EXPECT_NE(f.Widget("Panel3").findChild<QWidget*>("TfrmUscite"), nullptr);
    EXPECT_EQ(f.window->PageNameButton().text(), "Outputs");
}

TEST(MainWindow, APageThatRefusesToCloseStaysOpen) {
    MainWindowFixture f;
    f.Start();
    class Stubborn : public QWidget {
    public:
        using QWidget::QWidget;
        bool allowClose = false;

    protected:
        // Ignoring the close event is how the page refuses to be replaced.
        void closeEvent(QCloseEvent* event) override { allowClose ? event->accept() : event->ignore(); }
    };
    Stubborn* status = nullptr;
    f.window->Pages().SetPageFactory(PageId::Status,
                                     [&](QWidget* parent) { return status = new Stubborn(parent); });
    QTreeWidgetItem* root = f.Tree().topLevelItem(0);
    f.Tree().setCurrentItem(root->child(5));
    ASSERT_NE(status, nullptr);
    // The switch to child 0 is refused: page 6 stays open and the tree's selection goes back to
    // child 5.
    f.Tree().setCurrentItem(root->child(0));
    EXPECT_EQ(f.window->Pages().OpenPageIndex(), 6);
    EXPECT_EQ(f.Tree().currentItem(), root->child(5));
    status->allowClose = true;
    // Once the page accepts closing, the same choice opens page 1.
    f.Tree().setCurrentItem(root->child(0));
    EXPECT_EQ(f.window->Pages().OpenPageIndex(), 1);
}

TEST(MainWindow, WhileBusyTheRootIsSelectedInsteadOfAPage) {
    MainWindowFixture f;
    f.Start();
    // A busyDepth above 0 marks the Ui busy; choosing a page then selects the root and opens
    // nothing.
    f.ui.busyDepth = 1;
    f.Tree().setCurrentItem(f.Tree().topLevelItem(0)->child(0));
    EXPECT_EQ(f.Tree().currentItem(), f.Tree().topLevelItem(0));
    EXPECT_EQ(f.window->Pages().OpenPageIndex(), 0);
    f.ui.busyDepth = 0;
}

TEST(MainWindow, CaptionNamesTheCustomerWhenThereIsOne) {
    MainWindowFixture f;
    f.Start();
    f.ws.CurrentCustomer.Nome = "Rossi Mario";
    f.window->UpdateCaption();
    EXPECT_EQ(f.window->windowTitle(), "VR7214-A - Rossi Mario");
    f.ws.CurrentCustomer.Nome = "";
    f.window->UpdateCaption();
    EXPECT_EQ(f.window->windowTitle(), "VR7214-A");
}

TEST(MainWindow, AltTTogglesAMarkOnTheSelectedNode) {
    MainWindowFixture f;
    f.Start();
    QTreeWidgetItem* phone = f.Tree().topLevelItem(0)->child(0);
    f.Tree().setCurrentItem(phone);
    // A different cacheKey after Alt+T shows that the node's icon was replaced.
    const qint64 plain = phone->icon(0).cacheKey();
    // Alt+T is only handled with the window active and the tree focused.
    QApplication::setActiveWindow(f.window.get());
    f.Tree().setFocus();
    QTest::keyClick(&f.Tree(), Qt::Key_T, Qt::AltModifier);
    EXPECT_NE(phone->icon(0).cacheKey(), plain);
    f.window->Pages().ToggleMark();
    f.window->Pages().ToggleMark();
    f.window->Pages().ToggleMark();
    EXPECT_EQ(f.window->Pages().OpenPageIndex(), 1); // a mark opens and changes nothing else
}

TEST(MainWindow, ExitWritesTheLanguageAndLayoutGroups) {
    MainWindowFixture f;
    f.Set("Miscellaneous/Show3", "150");
    f.Start();
    f.Action("mClienti1").setChecked(false);
    // Exit hides the window, marks the workspace as closing and writes the Miscellaneous values.
    // Show1 is 1 for the checked mCartelle, Show2 is 0 for the unchecked mClienti1, and the stored
    // Show3 of 150 is written back as it was.
    f.Action("mEsci1").trigger();
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_TRUE(f.ws.AppClosing);
    EXPECT_EQ(f.Stored("Miscellaneous/Language"), "English");
    EXPECT_EQ(f.Stored("Miscellaneous/Show1"), "1");
    EXPECT_EQ(f.Stored("Miscellaneous/Show2"), "0");
    EXPECT_EQ(f.Stored("Miscellaneous/Show3"), "150");
}

TEST(MainWindow, ClosingIsRefusedWhileTheStatusPageOwnsThePort) {
    MainWindowFixture f;
    f.Start();
    // With StatusPolling true, close refuses and shows a StatusPollingActive warning; nothing is
    // written, so Show1 stays empty in the ini file.
    f.ws.StatusPolling = true;
    EXPECT_FALSE(f.window->close());
    EXPECT_TRUE(f.window->isVisible());
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, f.ws.Text(Texts::StatusPollingActive));
    EXPECT_EQ(f.ui.messages[0].kind, MessageKind::Warning);
    EXPECT_FALSE(f.ws.AppClosing);
    EXPECT_EQ(f.Stored("Miscellaneous/Show1"), "");
    f.ws.StatusPolling = false;
}

TEST(MainWindow, UnsavedChangesCanKeepTheWindowOpen) {
    MainWindowFixture f;
    f.Start();
    f.Tree().setCurrentItem(f.Tree().topLevelItem(0)->child(1));
    bool rootWhenAsked = false;
    // confirmClose runs after the open page has been closed and the root selected; returning false
    // keeps the window open and AppClosing false.
    f.window->hooks.confirmClose = [&] {
        rootWhenAsked = f.window->Pages().OpenPageIndex() == 0;
        return false;
    };
    EXPECT_FALSE(f.window->close());
    EXPECT_TRUE(rootWhenAsked);
    EXPECT_FALSE(f.ws.AppClosing);
    int stops = 0;
    // With confirmation given, close succeeds and stopPolling is called exactly once.
    f.window->hooks.confirmClose = [] { return true; };
    f.window->hooks.stopPolling = [&] { ++stops; };
    EXPECT_TRUE(f.window->close());
    EXPECT_EQ(stops, 1);
}

TEST(MainWindow, ChoosingALanguageRefreshesTheWindowAndStoresTheName) {
    MainWindowFixture f;
    f.dir.Write("LANGUAGE/Deutsch/Deutsch.ln3", "00001=&Datei\r\n00007=Seiten\r\n00058=&Sprache...\r\n"
                                                "00109=Rufnummern\r\n00111=SMS-Texte\r\n00159=Warte auf\r\n");
    f.Start();
    f.Tree().setCurrentItem(f.Tree().topLevelItem(0)->child(1));

    std::string settingsFile, bufferIn, caption;
    // The chooser receives the settings file name, the buffer filled with the current name and the
    // dialog title, and it writes the new name into the buffer as the dialog would.
    f.window->languageChooser = [&](const char* file, char* buffer, const char* title) {
        settingsFile = file;
        bufferIn = buffer;
        caption = title;
        std::strcpy(buffer, "Deutsch");
    };
    f.Action("lingua1").trigger();

    EXPECT_EQ(settingsFile, "KELM.INI");
    EXPECT_EQ(caption, "Language");
    // The buffer holds English blank-padded to 255 characters: 7 letters plus 248 blanks.
    EXPECT_EQ(bufferIn, std::string("English") + std::string(248, ' '));
    EXPECT_EQ(f.ws.Settings.LanguageName, "Deutsch");
    EXPECT_EQ(f.Stored("Miscellaneous/Language"), "Deutsch");
    EXPECT_EQ(f.Action("mFile1Action").text(), "&Datei");
    EXPECT_EQ(f.Widget("Panel6").findChild<QLabel*>()->text(), "Seiten");
    // The captions come from Deutsch; the second page has no text in this file, so its caption is
    // empty.
    EXPECT_EQ(f.TreeCaptions().mid(0, 4), (QStringList{"VR7214-A", "Rufnummern", "", "SMS-Texte"}));
    EXPECT_EQ(f.window->Lcd().Line(LcdDisplay::kLinkLine1), "Warte auf");
    // Changing the language selects the root again, closing the page that was open.
    EXPECT_EQ(f.Tree().currentItem(), f.Tree().topLevelItem(0));
    EXPECT_EQ(f.window->Pages().OpenPageIndex(), 0);

    // A cancelled dialog leaves the buffer alone: the language stays.
    f.window->languageChooser = [](const char*, char*, const char*) {};
    f.Action("lingua1").trigger();
    EXPECT_EQ(f.ws.Settings.LanguageName, "Deutsch");
    // No message is shown: a cancelled choice is not an error.
    EXPECT_TRUE(f.ui.messages.empty());
}

// Qt's own texts (the buttons of standard dialogs) speak the chosen language where Qt
// has a translation, and go back to Qt's English with English.
TEST(MainWindow, QtsOwnTextsFollowTheChosenLanguage) {
    MainWindowFixture f;
    f.dir.Write("LANGUAGE/Italiano/Italiano.ln3", "00001=&File\r\n");
    f.Set("Miscellaneous/Language", "Italiano");
    f.Start();
    // The stored Italiano selects Qt's Italian translations at start, so the standard Yes button
    // no longer reads &Yes.
    EXPECT_EQ(QtTranslationsLocale(), "it");
    const auto yesButton = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    EXPECT_NE(yesButton(), "&Yes");

    f.window->languageChooser = [](const char*, char* buffer, const char*) {
        std::strcpy(buffer, "English");
    };
    f.Action("lingua1").trigger();
    // Choosing English removes the Qt translation: the locale is empty and the button text is Qt's
    // own.
    EXPECT_EQ(QtTranslationsLocale(), "");
    EXPECT_EQ(yesButton(), "&Yes");
}

// A language in another code page: its folder declares the page, and the windows show its
// texts in its own letters.
TEST(MainWindow, ALanguageOfAnotherCodePageShowsItsOwnLetters) {
    MainWindowFixture f;
    // "&Файл" and "Номера" in Windows-1251.
    f.dir.Write("LANGUAGE/Russian/Russian.ln3",
                "00001=&\xD4\xE0\xE9\xEB\r\n00109=\xCD\xEE\xEC\xE5\xF0\xE0\r\n");
    // codepage.ini in the language folder sets the code page, 1251, that is used to decode the
    // .ln3 texts into Qt strings.
    f.dir.Write("LANGUAGE/Russian/codepage.ini", "[Language]\r\nCodePage=1251\r\n");
    f.Set("Miscellaneous/Language", "Russian");
    f.Start();
    EXPECT_EQ(f.ws.Language.Page().Number(), 1251);
    EXPECT_EQ(f.Action("mFile1Action").text(), QString::fromUtf8("&\u0424\u0430\u0439\u043B"));
    EXPECT_EQ(f.TreeCaptions().value(1), QString::fromUtf8("\u041D\u043E\u043C\u0435\u0440\u0430"));
    // The language loads without any message.
    EXPECT_TRUE(f.ui.messages.empty());
}
