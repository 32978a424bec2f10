// Lexmend on the shipped files: a language of another code page beside English in the
// window, in its own letters. With KELM_SCREENSHOT_DIR set the window is saved there
// (docs/screenshots/lexmend-russian.png is the README's).
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"
#include "tests/languages/shipped_languages.h"
#include "tests/lexmend/editor_test_support.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

TEST(LexmendLanguages, RussianShowsBesideEnglishInItsOwnLetters) {
    TempDir dir;
    fs::create_directories(dir / "LANGUAGE");
    for (const char* language : {"English", "Russkij"})
        fs::copy(LanguageAssetsDir() + "/" + language, dir / ("LANGUAGE/" + std::string(language)),
                 fs::copy_options::recursive);
    EditorEnvironment env;
    env.Root = dir.path();
    ScriptedPrompts prompts;
    prompts.languages.push_back(LanguageChoice{"English", {21}});
    prompts.languages.push_back(LanguageChoice{"Russkij", {}});
    TForm1 window(env, &prompts);
    window.resize(1100, 560);
    window.show();
    window.OpenOrigin();
    window.OpenDestination();
    QApplication::processEvents();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().toStdString();

    const RowTableModel& model = *window.Model();
    const LanguageTexts russian = ReadLanguageTexts("Russkij");
    ASSERT_TRUE(russian.Error.empty()) << russian.Error;
    // Kelmprog's texts come first; Lexmend's own file says "&File" too, in its own words.
    const std::map<QString, std::string> expected = {{"&File", russian.Texts.at(1)},
                                                     {"Port not available", russian.Texts.at(119)}};
    std::map<QString, std::string> found;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString origin = model.index(row, RowTableModel::OriginColumn).data().toString();
        if (expected.contains(origin) && !found.contains(origin))
            found[origin] =
                model.index(row, RowTableModel::DestinationColumn).data().toString().toStdString();
    }
    EXPECT_EQ(found, expected);

    const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + "/lexmend-russian.png"));
    }
}
