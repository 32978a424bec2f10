// kelmctl sheet, run as the program it is: an archived customer's sheet as a PDF file,
// without a window or a display.
#include "common/files.h"
#include "tests/archive/archive_fixture.h"
#include "tests/support/program_run.h"

#include <QProcess>
#include <QSettings>

namespace {

class KelmctlSheetTest : public EngineTest {
protected:
    KelmctlSheetTest() {
        dir.Write("LANGUAGE/English/English.ln3",
                  ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3").value_or(""));
        QSettings settings(QString::fromStdString(dir / "cfg/Kelm.conf"), QSettings::IniFormat);
        settings.setValue("Miscellaneous/Archive", QString::fromStdString(ArchiveSetting()));
    }
    ProgramResult Run(const std::string& args) { return RunProgramIn(dir.path(), KELMCTL_PROGRAM, args); }
    std::string Text(const std::string& pdf) {
        QProcess extract;
        extract.start("pdftotext", {QString::fromStdString(dir / pdf), "-"});
        EXPECT_TRUE(extract.waitForFinished(30000));
        return extract.readAllStandardOutput().toStdString();
    }
};
KELM_ON_BOTH_ENGINES(KelmctlSheetTest);

TEST_P(KelmctlSheetTest, WritesTheCustomersSheetAsAPdfWithoutADisplay) {
    SetCustomer("Rossi", "0007", 22);
    ws.Image.ComDig.Numero1 = "0212345678";
    const int serial = Store();
    for (const std::string& named : {std::to_string(serial), std::string("0007"), std::string("rossi")}) {
        const ProgramResult written = Run("sheet " + named + " --out rossi.pdf");
        EXPECT_EQ(written.exit, 0) << named << "\n" << written.err;
        const std::string text = Text("rossi.pdf");
        EXPECT_NE(text.find("Rossi"), std::string::npos) << text;
        EXPECT_NE(text.find("Digital communicator"), std::string::npos) << text;
        EXPECT_NE(text.find("0212345678"), std::string::npos) << text;
    }
    EXPECT_EQ(Run("sheet rossi --all --paper letter --out all.pdf").exit, 0);
    EXPECT_NE(Text("all.pdf").find("All settings"), std::string::npos);

    const ProgramResult unknown = Run("sheet Bianchi --out b.pdf");
    EXPECT_EQ(unknown.exit, 1);
    EXPECT_NE(unknown.err.find("No customer of this program is Bianchi"), std::string::npos) << unknown.err;
    const ProgramResult unwritable = Run("sheet rossi --out missing-folder/r.pdf");
    EXPECT_EQ(unwritable.exit, 1);
    EXPECT_NE(unwritable.err.find("missing-folder/r.pdf"), std::string::npos) << unwritable.err;
    EXPECT_EQ(Run("sheet rossi").exit, 2);
}

} // namespace
