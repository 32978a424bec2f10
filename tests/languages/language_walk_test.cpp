// Kelmprog in each shipped language, every window and page as a user opens them: each
// shows the language's own letters (no "?" a code page put in, no English left behind),
// no caption is empty where English has one, and nothing is clipped that is not clipped
// in English (each text's width against the room of the widget that shows it).
#include "app/ui/main_window.h"
#include "app/ui/page_host.h"
#include "app/ui/serial_dialog.h"
#include "archive/ui/archive_dialog.h"
#include "archive/ui/customer_form.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"
#include "base/ui/qt_ui.h"
#include "common/language_table.h"
#include "exchange/ui/remote_dialog.h"
#include "exchange/ui/remote_number_dialog.h"
#include "exchange/ui/remote_send_progress.h"
#include "link/ui/sim_pin_dialog.h"
#include "pages/ui/device_type_dialog.h"
#include "tests/languages/shipped_languages.h"
#include "tests/languages/walk_checks.h"
#include "tests/languages/widget_walk.h"
#include "tests/pages/wired_window.h"
#include "vexal/vexal.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>

namespace fs = std::filesystem;

namespace {
// The main window wired as the program wires it, in one language, over a start folder
// that holds every shipped language.
struct LanguageWindow : WiredPages {
    LanguageWindow(const std::string& language, std::uint8_t type, const std::string& firmware,
                   const std::string& simulator)
        : WiredPages(type, firmware, simulator) {
        for (const auto& entry : fs::directory_iterator(LanguageAssetsDir()))
            fs::copy(entry.path(), fs::path(dir / "LANGUAGE") / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Set("Miscellaneous/Language", language.c_str());
    }
};

using Walk = std::vector<ShownText>;

void Append(Walk& walk, QWidget& window, const std::string& where) {
    window.show();
    QApplication::processEvents();
    const Walk texts = WalkTexts(window, where);
    walk.insert(walk.end(), texts.begin(), texts.end());
}

// A dialog as it first shows, then closed.
void AppendDialog(Walk& walk, QDialog& dialog, const std::string& where) {
    Append(walk, dialog, where);
    dialog.reject();
}

// A window that runs its own event loop (a message box, the language dialog): walked
// from inside its loop, then closed.
void AppendModal(Walk& walk, const std::string& where, const std::function<void()>& open) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen)
            return;
        seen = true;
        QApplication::processEvents();
        const Walk texts = WalkTexts(*modal, where);
        walk.insert(walk.end(), texts.begin(), texts.end());
        modal->close();
    });
    poll.start(5);
    open();
    EXPECT_TRUE(seen) << where << " did not open";
}

// Every page of the variant's tree, after the main window at its logo page.
// The window as a small laptop screen shows it maximised.
constexpr QSize kWindowSize(1280, 800);

void AppendPages(Walk& walk, LanguageWindow& f, const std::string& variant) {
    f.window->resize(kWindowSize);
    Append(walk, *f.window, variant + "/main");
    QTreeWidgetItem* root = f.Tree().topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        f.Tree().setCurrentItem(root->child(i));
        QApplication::processEvents();
        Append(walk, *f.window, variant + "/page" + std::to_string(i + 1));
    }
    f.CloseOpenPage();
}

Walk WalkVariantA(const std::string& language) {
    Walk walk;
    LanguageWindow f(language, kDeviceTypeA, "1.10", "A");
    f.Start();
    AppendPages(walk, f, "A");
    {
        TfrmSerial dialog(f.ws, f.store, f.ui, {"/dev/ttyUSB0"}, f.window.get());
        AppendDialog(walk, dialog, "port");
    }
    {
        TfrmCodInst dialog(f.ws, f.window.get());
        AppendDialog(walk, dialog, "device-type");
    }
    {
        TfrmCliente dialog(f.ws, f.ui, f.window.get());
        AppendDialog(walk, dialog, "customer");
    }
    {
        ArchiveDialog dialog(f.ws, f.store, f.ui, f.window.get());
        AppendDialog(walk, dialog, "archive");
    }
    {
        TfrmSbloccaPin dialog(f.ws, f.window.get());
        AppendDialog(walk, dialog, "pin");
    }
    QtUi ui(f.window.get());
    for (const auto& [kind, name] : {std::pair{MessageKind::Warning, "warning"},
                                     {MessageKind::Error, "error"},
                                     {MessageKind::Information, "information"},
                                     {MessageKind::Confirmation, "confirmation"}})
        AppendModal(walk, std::string("message-") + name, [&, kind = kind] {
            ui.ShowMessageText(f.ws.Text(Texts::AskSaveChanges), kind, ButtonYes | ButtonNo | ButtonCancel);
        });
    // The language dialog of the shared library lists the start folder's languages.
    const QString start = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(f.dir.path()));
    // The current language, padded with blanks, as the window hands it over.
    char buffer[VEXAL_LANGUAGE_BUFFER];
    std::memset(buffer, ' ', sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    language.copy(buffer, language.size());
    // The window hands over its menu item's caption without "&" and dots.
    std::string caption = f.ws.Text(Texts::MenuLanguage);
    std::erase_if(caption, [](char c) { return c == '&' || c == '.'; });
    AppendModal(walk, "language", [&] { DoSceltaLingua("KELM.INI", buffer, caption.c_str()); });
    QDir::setCurrent(start);
    return walk;
}

Walk WalkVariantI(const std::string& language) {
    Walk walk;
    LanguageWindow f(language, kDeviceTypeI, "1.00", "I-motorola");
    f.Start();
    AppendPages(walk, f, "I");
    {
        TfrmProgRemota dialog(f.ws, f.ui, f.window.get());
        dialog.BuildRemoteCommands(false);
        AppendDialog(walk, dialog, "remote");
    }
    {
        TfrmChiamataRemota dialog(f.ws, f.window.get());
        AppendDialog(walk, dialog, "remote-number");
    }
    {
        RemoteSendProgress dialog(f.ws, 12, f.window.get());
        AppendDialog(walk, dialog, "remote-sending");
    }
    return walk;
}

Walk WalkLanguage(const std::string& language) {
    Walk walk = WalkVariantA(language);
    const Walk i = WalkVariantI(language);
    walk.insert(walk.end(), i.begin(), i.end());
    return walk;
}

const Walk& EnglishWalk() {
    static const Walk walk = WalkLanguage("English");
    return walk;
}

// The edition's release line is the same in every language, and an address or a device
// path has no words to translate.
bool Untranslatable(const QString& text) {
    static const QStringList kFixed = {"Release 1.0 Version 1"};
    return kFixed.contains(text) || (!text.contains(' ') && (text.contains('/') || text.contains(':')));
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

class LanguageWalk : public ::testing::TestWithParam<ShippedLanguage> {};

TEST_P(LanguageWalk, EveryWindowShowsItsOwnWordsAndLettersUnclipped) {
    const ShippedLanguage& language = GetParam();
    const Walk& english = EnglishWalk();
    ASSERT_GT(english.size(), 500u) << "the walk reached too few texts";
    std::map<std::string, const ShownText*> englishAt;
    for (const ShownText& text : english)
        englishAt[text.Path] = &text;
    const Glossary glossary = ReadGlossary(language.Name);
    const Walk walk = WalkLanguage(language.Name);
    EXPECT_EQ(walk.size(), english.size()) << "the windows differ from English's";
    // A translator's view of every text, with its room: KELM_WALK_DUMP=1.
    if (qEnvironmentVariableIsSet("KELM_WALK_DUMP"))
        for (const ShownText& shown : walk)
            std::cout << shown.Path << " \"" << Utf8(shown.Text) << "\" " << shown.Need << "/" << shown.Room
                      << '\n';
    for (const ShownText& shown : walk) {
        const auto it = englishAt.find(shown.Path);
        if (it == englishAt.end()) {
            ADD_FAILURE() << language.Name << ": " << shown.Path << " has no English counterpart";
            continue;
        }
        const ShownText& origin = *it->second;
        ExpectLikeEnglish(language, shown, origin);
        if (shown.Caption && shown.Text == origin.Text && !Untranslatable(shown.Text)) {
            EXPECT_FALSE(LeftInEnglish(shown.Text, glossary))
                << language.Name << " " << shown.Path << " \"" << Utf8(shown.Text) << "\" is left in English";
        }
    }
    ExpectNoNewMnemonicClashes(language, walk, english);
}

// The README's pictures of Kelmprog in other languages: the main window in Greek and the
// SMS page in Polish. With KELM_SCREENSHOT_DIR set they are written there.
TEST(LanguageScreens, GreekMainWindowAndPolishSmsPage) {
    const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR");
    const auto save = [&](QWidget& window, const char* name) {
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + "/" + name));
    };
    {
        LanguageWindow f("Ellinika", kDeviceTypeA, "1.10", "A");
        f.formName = "Papadopoulos";
        f.Start();
        f.window->RunCommand(TfrmMain::Command::Save);
        f.window->resize(kWindowSize);
        QApplication::processEvents();
        const LanguageTexts greek = ReadLanguageTexts("Ellinika");
        ASSERT_TRUE(greek.Error.empty()) << greek.Error;
        EXPECT_EQ(f.TreeCaptions().value(1).toStdString(), greek.Texts.at(Texts::PagePhoneNumbers));
        EXPECT_EQ(f.CustomerNames(), QStringList{"Papadopoulos"});
        save(*f.window, "main-window-greek.png");
    }
    {
        LanguageWindow f("Polski", kDeviceTypeI, "1.00", "I-motorola");
        f.Start();
        Tag_GlobalBuffer& image = f.ws.Image;
        const char* names[] = {"Jan Kowalski", "Anna Nowak", "Ochrona", "Serwis"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            image.NumeriTelefonici[i].Descrizione = names[i];
            image.NumeriTelefonici[i].Numero = "+4860012345" + std::to_string(i);
        }
        image.Ingressi[0].MaskSms = 0x03;
        image.Ingressi[0].SMSAttiv = "Alarm wlamaniowy - strefa 1";
        image.Ingressi[0].SMSRipr = "Koniec alarmu - strefa 1";
        image.Ingressi[1].MaskSms = 0x05;
        image.Ingressi[1].SMSAttiv = "Pozar - czujka w kuchni";
        image.Ingressi[6].SMSAttiv = "Test okresowy";
        image.Opzioni.SMSIntervallo = 7 * 1440;
        f.window->resize(kWindowSize);
        f.Tree().setCurrentItem(f.Tree().topLevelItem(0)->child(1));
        QApplication::processEvents();
        const LanguageTexts polish = ReadLanguageTexts("Polski");
        EXPECT_EQ(f.window->Pages().OpenPageName().toStdString(), polish.Texts.at(Texts::PageSms));
        save(*f.window, "sms-polish.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageWalk, ::testing::ValuesIn(ShippedLanguages()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
