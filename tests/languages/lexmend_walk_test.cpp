// Lexmend in each shipped language: its window and dialogs say its own words in the
// language's letters, no caption is empty or left in English, and nothing is clipped that
// is not clipped in English.
#include "lexmend/texts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/find_dialog.h"
#include "lexmend/ui/language_dialog.h"
#include "lexmend/ui/new_name_dialog.h"
#include "lexmend/ui/qt_language.h"
#include "lexmend/ui/replace_dialog.h"
#include "tests/languages/shipped_languages.h"
#include "tests/languages/walk_checks.h"
#include "tests/languages/widget_walk.h"
#include "tests/lexmend/editor_test_support.h"
#include "tests/support/temp_dir.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {
using Walk = std::vector<ShownText>;

// Restores the process's texts (English, Qt's too) when a walk is done.
struct KeepTexts {
    ~KeepTexts() {
        UseTexts(LexmendTexts());
        UseQtLanguage(*QCoreApplication::instance(), {}, "English");
    }
};

struct LexmendWalked {
    std::vector<ShownText> Texts;
    bool QtSpeaksIt = false; // Qt's standard buttons are in the language
};

void Append(Walk& walk, QWidget& window, const std::string& where) {
    window.show();
    QApplication::processEvents();
    const Walk texts = WalkTexts(window, where);
    walk.insert(walk.end(), texts.begin(), texts.end());
    window.hide();
}

// The window in language, with English as origin and the language as destination (English
// beside itself for English), and the dialogs it opens, as the program starts them.
LexmendWalked WalkLexmend(const std::string& language) {
    KeepTexts keep;
    TempDir dir;
    fs::create_directories(dir / "LANGUAGE");
    for (const std::string& name : {std::string("English"), language})
        if (!fs::exists(dir / ("LANGUAGE/" + name)))
            fs::copy(LanguageAssetsDir() + "/" + name, dir / ("LANGUAGE/" + name),
                     fs::copy_options::recursive);
    LexmendTexts texts;
    EXPECT_TRUE(texts.Load(dir / "LANGUAGE", language).empty()) << language;
    UseTexts(texts);
    LexmendWalked result;
    result.QtSpeaksIt = UseQtLanguage(*QCoreApplication::instance(), dir / "LANGUAGE", language);

    EditorEnvironment env;
    env.Root = dir.path();
    ScriptedPrompts prompts;
    prompts.languages.push_back(LanguageChoice{"English", {21}});
    prompts.languages.push_back(LanguageChoice{language, {}});
    Walk walk;
    {
        TForm1 window(env, &prompts);
        window.resize(1100, 560);
        window.OpenOrigin();
        window.OpenDestination();
        Append(walk, window, "main");
        EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().toStdString();
    }
    const SearchOptions options;
    {
        Tfrmfindtext dialog(options);
        Append(walk, dialog, "find");
    }
    {
        TfrmReplace dialog(options, QString(), CodePage::Windows1252(), CodePage::Windows1252());
        Append(walk, dialog, "replace");
    }
    {
        TfrmSceltaLingua dialog;
        dialog.SetProducts({ProductRow{"VR7214", 21}});
        dialog.Prepare(true, {"English", language});
        Append(walk, dialog, "languages");
    }
    {
        TfrmNewName dialog;
        Append(walk, dialog, "new-name");
    }
    result.Texts = std::move(walk);
    return result;
}

class LexmendWalk : public ::testing::TestWithParam<ShippedLanguage> {};

TEST_P(LexmendWalk, EveryWindowShowsItsOwnWordsAndLettersUnclipped) {
    const ShippedLanguage& language = GetParam();
    static const Walk english = WalkLexmend("English").Texts;
    ASSERT_GT(english.size(), 50u) << "the walk reached too few texts";
    std::map<std::string, const ShownText*> englishAt;
    for (const ShownText& text : english)
        englishAt[text.Path] = &text;
    const Glossary glossary = ReadGlossary(language.Name);
    const LexmendWalked walked = WalkLexmend(language.Name);
    QStringList names{"English", ".lnm", ".ln3"};
    for (const auto& other : ShippedLanguages())
        names << other.Name;
    for (const ShownText& shown : walked.Texts) {
        const auto it = englishAt.find(shown.Path);
        // The grid's cells and the suggestions are the files' texts, not Lexmend's words.
        if (it == englishAt.end() || !shown.Caption || shown.Path.find("SuggestionList") != std::string::npos)
            continue;
        const ShownText& origin = *it->second;
        ExpectLikeEnglish(language, shown, origin);
        // Language and file names are the same in every language; Qt says its standard
        // buttons in the languages it has translations for.
        const bool qtsWord = shown.Path.find("QDialogButtonBox") != std::string::npos;
        if (shown.Text == origin.Text && (walked.QtSpeaksIt || !qtsWord)) {
            EXPECT_FALSE(LeftInEnglish(shown.Text, glossary, names))
                << language.Name << " " << shown.Path << " \"" << shown.Text.toStdString()
                << "\" is left in English";
        }
    }
    ExpectNoNewMnemonicClashes(language, walked.Texts, english);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Shipped, LexmendWalk, ::testing::ValuesIn(ShippedLanguages()),
                         [](const auto& info) { return std::string(info.param.Name); });
