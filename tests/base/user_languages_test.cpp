// Where an installed copy finds a language: the start folder's LANGUAGE/, then the user's
// copy made with Lexmend, then the installed one, one language folder at a time.
#include "app/workspace.h"
#include "base/language.h"
#include "base/startup.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {
struct Machine {
    TempDir dir;
    Machine() {
        dir.Write("prefix/share/kelm/LANGUAGE/English/English.ln3", "00001=File\r\n");
        dir.Write("prefix/share/kelm/LANGUAGE/Italiano/Italiano.ln3", "00001=Archivio\r\n");
        dir.Write("home/Kelm/LANGUAGE/Italiano/Italiano.ln3", "00001=Archivio (mio)\r\n");
        dir.Write("home/Kelm/LANGUAGE/Magyar/Magyar.ln3", "00001=F\xE1jl\r\n");
        dir.Write("elsewhere/note.txt", "");
    }
    // The text 1 of the language as a program started in startDir reads it.
    std::string TextOne(const std::string& startDir, const std::string& language,
                        bool installed = true) const {
        QSettings store(QString::fromStdString(dir / "Kelm.ini"), QSettings::IniFormat);
        store.setValue("Miscellaneous/Language", QString::fromStdString(language));
        RecordingUi ui;
        Workspace ws;
        LoadSettings(ws, store, ui,
                     {dir / startDir, "English", '/', installed ? dir / "prefix/bin" : dir / "build",
                      dir / "home/Kelm"});
        return ui.messages.empty() ? ws.Text(1) : "(not found)";
    }
};
} // namespace

TEST(UserLanguages, TheStartFolderThenTheUsersCopyThenTheInstalledFolder) {
    Machine m;
    m.dir.Write("start/LANGUAGE/Italiano/Italiano.ln3", "00001=Archivio (cartella)\r\n");
    struct Case {
        const char* startDir;
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        // Started from the menu: the user's edits of a shipped language are seen.
        {"elsewhere", "Italiano", "Archivio (mio)"},
        {"elsewhere", "Magyar", "F\xE1jl"},
        {"elsewhere", "English", "File"},
        // A start folder with LANGUAGE/ comes first; what it lacks is still found.
        {"start", "Italiano", "Archivio (cartella)"},
        {"start", "Magyar", "F\xE1jl"},
        {"start", "English", "File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startDir) + " " + c.language);
        EXPECT_EQ(m.TextOne(c.startDir, c.language), c.text);
    }
}

TEST(UserLanguages, ACopyThatIsNotInstalledReadsItsOwnFolderAlone) {
    Machine m;
    m.dir.Write("start/LANGUAGE/English/English.ln3", "00001=Own\r\n");
    EXPECT_EQ(m.TextOne("start", "English", false), "Own");
    EXPECT_EQ(m.TextOne("start", "Magyar", false), "(not found)");
}

TEST(UserLanguages, TheLanguageChoiceOfferedIsFoundToo) {
    Machine m;
    QSettings store(QString::fromStdString(m.dir / "Kelm.ini"), QSettings::IniFormat);
    RecordingUi ui;
    Workspace ws;
    LoadSettings(
        ws, store, ui,
        {m.dir / "elsewhere", "Magyar (Magyarorsz\xE1g)", '/', m.dir / "prefix/bin", m.dir / "home/Kelm"});
    EXPECT_EQ(ws.Settings.LanguageName, "Magyar");
    EXPECT_EQ(LanguageFolderPath(ws.Paths, "Italiano"), m.dir / "home/Kelm/LANGUAGE/Italiano");
}
