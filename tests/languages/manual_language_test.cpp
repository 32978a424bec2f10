// The manual in the language of the windows where the build made one, otherwise the
// English manual with a note in the language saying so.
#include "app/ui/help_window.h"
#include "base/startup.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"
#include "tests/app/main_window_fixture.h"
#include "tests/languages/shipped_languages.h"
#include "tests/support/kelmsim_process.h"

#include <QPdfDocument>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// A start folder with every shipped language and the manuals the build made.
struct ManualFixture : MainWindowFixture {
    // Copies every shipped language folder into the fixture's LANGUAGE folder, overwriting files
    // of the same name, and copies the build's HELP folder. It then stores the language and syncs
    // the store before LoadSettings, so that call reads the new value. Finally it points the
    // language texts at ws.Language; the destructor resets them to null before ws goes away.
    explicit ManualFixture(const std::string& language) {
        for (const auto& entry : fs::directory_iterator(LanguageAssetsDir()))
            fs::copy(entry.path(), fs::path(dir / "LANGUAGE") / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy(RunDir() + "/HELP", dir / "HELP", fs::copy_options::recursive);
        Set("Miscellaneous/Language", language.c_str());
        store.sync();
        LoadSettings(ws, store, ui, {dir.path(), "English", '/', "", ""});
        UseLanguageTexts(&ws.Language);
    }
    ~ManualFixture() { UseLanguageTexts(nullptr); }
};

// Joins the text of every page in page order. A document with no pages gives an empty string.
QString AllText(QPdfDocument& document) {
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text();
    return text;
}
} // namespace

TEST(LanguageManual, ItalianHasItsOwnManual) {
    ManualFixture f("Italiano");
    // The manual's path is the window's title, so the title shows which manual was picked: the one
    // in HELP/Italiano, with no note.
    const auto window = OpenManual(f.ws, f.ui, 0, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), f.dir / "HELP/Italiano/VR7214.PDF");
    EXPECT_TRUE(window->Note().isEmpty());
    const QString text = AllText(*window->Document());
    EXPECT_TRUE(text.contains("Manuale d'uso")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Programmazione remota"));
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(LanguageManual, OtherLanguagesShowTheEnglishManualAndSaySo) {
    // Languages that have their own HELP folder are skipped. If every language has one, the loop
    // checks nothing and only the English case below runs.
    for (const ShippedLanguage& language : ShippedLanguages()) {
        if (fs::exists(RunDir() + "/HELP/" + language.Name))
            continue;
        SCOPED_TRACE(language.Name);
        ManualFixture f(language.Name);
        const auto window = OpenManual(f.ws, f.ui, 0, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), f.dir / "HELP/VR7214.PDF");
        // The note must be the language's ManualInEnglish text, converted the way the windows
        // convert it, and must not be empty.
        EXPECT_EQ(window->Note(), FromLanguage(f.ws.Text(Texts::ManualInEnglish)));
        EXPECT_FALSE(window->Note().isEmpty());
    }
    ManualFixture english("English");
    const auto window = OpenManual(english.ws, english.ui, 0, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Note().isEmpty());
}
