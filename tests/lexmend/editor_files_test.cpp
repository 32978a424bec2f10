// The window when the files move under it: another program writing them, a long report.
#include "common/files.h"
#include "lexmend/ui/message_dialog.h"
#include "tests/lexmend/editor_test_support.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

// The test edits one row, then rewrites the same language file behind the window so that Save
// finds a change on disk. Cancel must return Cancelled and leave the other program's bytes as they
// were. Reload must merge the two: the disk's "Save" text comes in, the unsaved "Open" edit stays,
// and the window stays modified.
TEST_F(EditorTest, ASaveOverFilesChangedOnDiskAsksAndReloadKeepsTheEdits) {
    auto form = Window();
    Open(*form, "English", "Italiano");
    const std::size_t open = RowOf(form->Document(), "Open");
    form->Edits().Edit("edit", open, "Apri il file");
    // Another editor adds a translation of "Save" while the window is open.
    const std::string path = fx.Path("LANGUAGE/Italiano/Italiano.ln3");
    // Only the line keyed 00010 is replaced, so every other line of the file keeps its text;
    // `theirs` holds the exact bytes to compare with after the cancelled save.
    auto lines = fx.ReadLanguageFile("Italiano", "Italiano.ln3");
    for (auto& line : lines)
        if (line.starts_with("00010="))
            line = "00010=Salva tutto";
    fx.WriteLanguageFile("Italiano", "Italiano.ln3", lines);
    const std::string theirs = *ReadFileBytes(path);

    prompts.answers = {true, true, true}; // "Overwrite? Italiano"
    prompts.diskChoices = {EditorPrompts::DiskChoice::Cancel};
    // The one disk question must name the full path of the changed file, so the user can tell
    // which file moved.
    EXPECT_EQ(form->Save(), TForm1::SaveOutcome::Cancelled);
    ASSERT_EQ(prompts.diskQuestions.size(), 1u);
    EXPECT_TRUE(prompts.diskQuestions[0].contains(QString::fromStdString(path)));
    EXPECT_EQ(*ReadFileBytes(path), theirs); // nothing written

    prompts.diskChoices = {EditorPrompts::DiskChoice::Reload};
    // This second Save asks again and takes the Reload choice; its outcome is not checked, only
    // the merged rows that follow.
    form->Save();
    EXPECT_EQ(form->Document().Row(RowOf(form->Document(), "Save")).Destination, "Salva tutto");
    EXPECT_EQ(form->Document().Row(RowOf(form->Document(), "Open")).Destination, "Apri il file");
    EXPECT_TRUE(form->Modified());
    // Now the window holds both: the save goes through without asking again.
    EXPECT_EQ(form->Save(), TForm1::SaveOutcome::Saved);
    // The count stays at 2: the cancelled Save asked once, the reloading Save asked once, and this
    // third Save asked nothing.
    EXPECT_EQ(prompts.diskQuestions.size(), 2u);
    const auto saved = fx.ReadLanguageFile("Italiano", "Italiano.ln3");
    EXPECT_NE(std::find(saved.begin(), saved.end(), "00010=Salva tutto"), saved.end());
    EXPECT_NE(std::find(saved.begin(), saved.end(), "00002=Apri il file"), saved.end());
}

// CheckFilesOnDisk asks a yes/no question about a file written while the window is open. Answering
// no marks that change as seen, so a second check stays quiet. A later write is caught by the
// window's watcher without any explicit check, and answering yes reloads it.
TEST_F(EditorTest, AChangeWhileOpenIsOfferedForReloadOnce) {
    auto form = Window();
    Open(*form, "English", "Italiano");
    fx.WriteLanguageFile("Italiano", "Italiano.027", {"Uno"});
    prompts.answers = {false};
    form->CheckFilesOnDisk();
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(prompts.questions[0].contains("Italiano.027"));
    form->CheckFilesOnDisk(); // the same change is not asked about again
    EXPECT_EQ(prompts.questions.size(), 1u);
    // The watcher sees it by itself.
    fx.WriteLanguageFile("Italiano", "Italiano.027", {"Due"});
    prompts.answers = {true};
    // qWaitFor runs the event loop for up to 5000 ms so the watcher's notification can arrive; the
    // queued true answer makes the window reload.
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompts.questions.size() == 2; }, 5000));
    // Row 0 holds the single line of the .027 file, so after the reload it shows the newly written
    // text.
    EXPECT_EQ(form->Document().Row(0).Destination, "Due");
}

// The heading plus 400 generated lines give 401 lines joined by 400 newlines, too many to show
// whole. The box must fit the available screen height, show the heading alone as its summary and
// put the rest in the scrolling details.
TEST(LexmendDialogs, AMessageOfHundredsOfLinesScrollsWithinTheScreen) {
    QStringList lines{"Loading Italiano found 400 problems:"};
    for (int i = 0; i < 400; ++i)
        lines << QString("Italiano.ln3: line %1 \"x\" is taken by no row").arg(i);
    const QString text = lines.join('\n');
    ASSERT_TRUE(NeedsScrolling(text));
    TfrmMessages box("Information", text, false);
    box.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(box.height(), screen.height());
    EXPECT_EQ(box.Summary->text(), "Loading Italiano found 400 problems:");
    // The details hold the 400 generated lines, which are joined by 399 newlines once the heading
    // has gone to the summary.
    EXPECT_EQ(box.Details->toPlainText().count('\n'), 399);
    EXPECT_FALSE(NeedsScrolling("One line."));
}
