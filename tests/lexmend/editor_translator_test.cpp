// The editor as a translator works with it: undo, questions before unsaved work goes,
// the way to the next text, filters and counters, through the real widgets.
#include "common/files.h"
#include "lexmend/settings.h"
#include "lexmend/ui/language_dialog.h"
#include "tests/lexmend/editor_test_support.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Adds a small plain-text language pair and keyboard helpers to EditorTest for tests that drive
// the grid as a translator would.
class TranslatorTest : public EditorTest {
protected:
    // Rows: One/Uno, (empty), Three/-, Four/Quattro, &Open/Apri, Close/-.
    void WritePlain() {
        // Row 1 has no origin text in either file, which next-untranslated and the counters must
        // pass over; Three and Close are the untranslated rows.
        fx.WriteLanguageFile("Origin", "Origin.txt", {"One", "", "Three", "Four", "&Open", "Close"});
        fx.WriteLanguageFile("Dest", "Dest.txt", {"Uno", "", "", "Quattro", "Apri", ""});
    }

    // Shortcuts such as Ctrl+Z and Ctrl+J are matched only for the active window, so the tests
    // that press them start from a window that has been activated and waited on.
    std::unique_ptr<TForm1> ActiveWindow() {
        auto form = Window();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    static void Key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form.StringGrid1, key, modifiers);
        // processEvents lets the queued work a key causes, such as committing an edit or moving
        // the cursor, finish before the test checks the result.
        QCoreApplication::processEvents();
    }

    // Characters as a keyboard of another language sends them (QTest types ASCII only).
    static void TypeCharacters(QWidget* editor, const QString& text) {
        // Each character is sent as a press and a release with key code 0 and the character as the
        // event's text, which a line edit inserts as typed text.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
            QCoreApplication::sendEvent(editor, &release);
        }
    }

    static std::string Text(TForm1& form, std::size_t row) { return form.Document().Row(row).Destination; }

    static QString Counts(TForm1& form) { return form.CountsLabel->text(); }
};
} // namespace

// Return commits the typed text and moves the cursor to the next row in the same destination
// column, so a second Type starts a new edit on row 3 instead of reopening row 2.
TEST_F(TranslatorTest, EnterCommitsAndMovesToTheNextRowsDestination) {
    WritePlain();
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    form->StringGrid1->setCurrentIndex(Cell(*form, 2, 2));
    Type(*form, "Tre");
    EXPECT_EQ(Text(*form, 2), "Tre");
    EXPECT_EQ(form->StringGrid1->currentIndex(), Cell(*form, 3, 2));
    // The next keystroke goes to the next row, never over the text just typed.
    Type(*form, "Vier");
    EXPECT_EQ(Text(*form, 2), "Tre");
    EXPECT_EQ(Text(*form, 3), "Vier");
}

TEST_F(TranslatorTest, UndoAndRedoCoverEditsCopyExistingStringsAndAuto) {
    WritePlain();
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_EQ(form->Undo1->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form->Redo1->shortcut(), QKeySequence("Ctrl+Shift+Z"));

    form->StringGrid1->setCurrentIndex(Cell(*form, 2, 2));
    Type(*form, "Tre");
    ASSERT_EQ(Text(*form, 2), "Tre");
    EXPECT_TRUE(form->Modified());
    // The undo action's text counts rows from 1, so the edit of row index 2 reads as row 3.
    EXPECT_EQ(form->Undo1->text(), "&Undo Edit row 3");
    Key(*form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(*form, 2), "");
    // Undoing back to the texts as loaded clears Modified, so the undo stack tracks the saved
    // state, not just whether any edit was made.
    EXPECT_FALSE(form->Modified()); // back to the texts as loaded
    EXPECT_EQ(form->StringGrid1->currentIndex(), Cell(*form, 2, 2));
    Key(*form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(*form, 2), "Tre");

    // Copy existing strings is one step: "Close" takes nothing, "One" is translated.
    fx.WriteLanguageFile("Origin", "Origin.txt", {"One", "one", "ONE", "Two"});
    fx.WriteLanguageFile("Dest", "Dest.txt", {"Uno", "", "", ""});
    // Reopening would drop the unredone Tre edit, so the unsaved-work question comes first and
    // Discard answers it.
    prompts.saveChoices.push_back(EditorPrompts::SaveChoice::Discard);
    Open(*form, "Origin", "Dest");
    form->CopyExisting();
    // "one" and "ONE" both take the translation of "One", so the matching ignores case; "Two" has
    // no translated twin and is the 1 row left empty in the message.
    EXPECT_EQ(Text(*form, 1), "Uno");
    EXPECT_EQ(Text(*form, 2), "Uno");
    EXPECT_EQ(prompts.messages.back(), "Copy existing strings filled 2 rows; 1 row still empty, with no "
                                       "translated text of the same origin.");
    form->Undo();
    EXPECT_EQ(Text(*form, 1), "");
    EXPECT_EQ(Text(*form, 2), "");
    form->Redo();
    EXPECT_EQ(Text(*form, 2), "Uno");

    // Auto too.
    WriteFileBytes(fx.Path("Dest.txt"), "0004 - Due\r\n0001 - Eins\r\n0099 - None\r\n");
    form->Auto();
    EXPECT_EQ(Text(*form, 3), "Due");
    EXPECT_EQ(
        prompts.messages.back(),
        "Auto filled 1 row from Dest.txt. 2 line(s) were passed over: 1 already translated, 0 read-only, "
        "without an origin text or without a text, 1 past the last row.");
    // Undo takes back only the Auto step; the Copy existing step redone before it stays.
    form->Undo();
    EXPECT_EQ(Text(*form, 3), "");
    EXPECT_EQ(Text(*form, 2), "Uno"); // the step before stays
}

// Each action that would drop the unsaved edit asks once: opening an origin, opening a
// destination, closing, saving and then opening, and closing with Discard. The counts checked
// below are 1 to 5 in that order.
TEST_F(TranslatorTest, UnsavedEditsAreAskedAboutBeforeTheyCouldGo) {
    WritePlain();
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    form->StringGrid1->setCurrentIndex(Cell(*form, 2, 2));
    Type(*form, "Tre");

    // Cancel: the other language is not opened, the edit stays.
    prompts.saveChoices.push_back(EditorPrompts::SaveChoice::Cancel);
    Open(*form, "English");
    EXPECT_EQ(prompts.saveQuestions.size(), 1u);
    EXPECT_NE(prompts.saveQuestions[0].indexOf("Dest"), -1);
    EXPECT_EQ(form->Document().OriginLanguage(), "Origin");
    EXPECT_EQ(Text(*form, 2), "Tre");

    prompts.saveChoices.push_back(EditorPrompts::SaveChoice::Cancel);
    prompts.languages.push_back(LanguageChoice{"Italiano", {}});
    form->OpenDestination();
    EXPECT_EQ(prompts.saveQuestions.size(), 2u);
    EXPECT_EQ(form->Document().DestinationLanguage(), "Dest");

    // Closing the window asks too; Cancel keeps it.
    prompts.saveChoices.push_back(EditorPrompts::SaveChoice::Cancel);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompts.saveQuestions.size(), 3u);

    // Save: the texts are written, then the other destination opens.
    prompts.saveChoices.push_back(EditorPrompts::SaveChoice::Save);
    // Saving with the Save choice asks a yes/no overwrite question for Dest before writing, and
    // this queued answer is what lets the write go ahead.
    prompts.answers.push_back(true); // Overwrite? Dest
    prompts.languages.push_back(LanguageChoice{"Italiano", {}});
    form->OpenDestination();
    EXPECT_EQ(fx.ReadLanguageFile("Dest", "Dest.txt")[2], "Tre");
    EXPECT_EQ(form->Document().DestinationLanguage(), "Italiano");
    EXPECT_FALSE(form->Modified());

    // Discard: the edit goes and the window closes.
    form->StringGrid1->setCurrentIndex(Cell(*form, 0, 2));
    Type(*form, "x");
    prompts.saveChoices.push_back(EditorPrompts::SaveChoice::Discard);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(prompts.saveQuestions.size(), 5u);
    // The discarded "x" on row 0 is never written: the file still holds what the Save choice wrote
    // earlier.
    EXPECT_EQ(fx.ReadLanguageFile("Dest", "Dest.txt")[2], "Tre");
}

TEST_F(TranslatorTest, NextAndPreviousUntranslatedSkipRowsWithoutAnOrigin) {
    WritePlain();
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    EXPECT_EQ(form->NextUntranslated1->shortcut(), QKeySequence("Ctrl+J"));
    EXPECT_EQ(form->PreviousUntranslated1->shortcut(), QKeySequence("Ctrl+Shift+J"));
    // The search starts from the origin column of row 0; each found row is entered in the
    // destination column.
    form->StringGrid1->setCurrentIndex(Cell(*form, 0, 1));
    Key(*form, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(form->StringGrid1->currentIndex(), Cell(*form, 2, 2)); // row 1 has no origin text
    Key(*form, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(form->StringGrid1->currentIndex(), Cell(*form, 5, 2));
    // At the last untranslated row a further search returns false, leaves the cursor where it was
    // and says so in the status bar.
    EXPECT_FALSE(form->NextUntranslated());
    EXPECT_EQ(form->StringGrid1->currentIndex(), Cell(*form, 5, 2));
    EXPECT_NE(form->statusBar()->currentMessage().indexOf("No untranslated row"), -1);
    // Searching back from row 5 passes Apri on row 4 and Quattro on row 3, both translated, and
    // stops at row 2.
    Key(*form, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->StringGrid1->currentIndex(), Cell(*form, 2, 2));
    // The cursor is in the destination cell: typing translates that row.
    Type(*form, "Tre");
    EXPECT_EQ(Text(*form, 2), "Tre");
}

TEST_F(TranslatorTest, FiltersShowOnlyTheRowsAskedFor) {
    WritePlain();
    // The LCD pair comes first in the grid: Menu is translated within its width, while "Uscita
    // lunga" is too long for its row.
    fx.WriteLanguageFile("Origin", "Origin.lcd1", {"L08Menu", "L08Exit"});
    fx.WriteLanguageFile("Dest", "Dest.lcd1", {"L08Menu", "L08Uscita lunga"});
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    // Rows 0 and 1 are the LCD file's, then the plain file's six.
    const auto shown = [&] {
        std::vector<std::size_t> rows;
        for (int r = 0; r < form->Model()->rowCount(); ++r)
            rows.push_back(form->Model()->DocumentRowOf(r));
        return rows;
    };
    EXPECT_EQ(form->Model()->rowCount(), 8);
    // setCurrentIndex does not emit activated, which QComboBox emits only on user interaction, so
    // the test emits it to act as a user choice.
    form->FilterBox->setCurrentIndex(1);
    emit form->FilterBox->activated(1);
    // Document rows 4 and 7 are Three and Close; row 3 is untranslated too but has no origin text,
    // so the filter leaves it out.
    EXPECT_EQ(shown(), (std::vector<std::size_t>{4, 7}));
    // The filter box and the action group stay in step both ways: the box checks the matching
    // action, and triggering an action sets the box.
    EXPECT_TRUE(form->FilterActions->actions()[1]->isChecked());
    form->FilterActions->actions()[2]->trigger(); // too long
    EXPECT_EQ(shown(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(form->FilterBox->currentIndex(), 2);
    form->SetFilter(RowFilter::Checks); // "&Open" translated without its accelerator
    EXPECT_EQ(shown(), (std::vector<std::size_t>{6}));

    // An edit in a filtered grid reaches its own row; the row stays until the next choice.
    form->SetFilter(RowFilter::Untranslated);
    // Under the Untranslated filter, view row 1 is document row 7, Close; after the edit it stays
    // shown, with two rows, until the filter is chosen again.
    form->StringGrid1->setCurrentIndex(form->Model()->index(1, 2));
    Type(*form, "Chiudi");
    EXPECT_EQ(Text(*form, 7), "Chiudi");
    EXPECT_EQ(form->Model()->rowCount(), 2);
    form->SetFilter(RowFilter::Untranslated);
    EXPECT_EQ(shown(), (std::vector<std::size_t>{4}));
    // A row a search finds is shown even when the filter hides it.
    form->Search() = {"Quattro", true, false, true};
    ASSERT_TRUE(form->SearchAgain());
    EXPECT_EQ(form->Model()->Filter(), RowFilter::All);
    // Document row 5 holds Quattro, which the Untranslated filter hid; the search sets the filter
    // to All so the found row can be shown, and the cursor lands in the destination column.
    EXPECT_EQ(form->CurrentRow(), 5u);
    EXPECT_EQ(form->StringGrid1->currentIndex().column(), 2);
}

TEST_F(TranslatorTest, CountersAndTheWidthFollowEveryEdit) {
    WritePlain();
    fx.WriteLanguageFile("Origin", "Origin.lcd1", {"L08Menu"});
    fx.WriteLanguageFile("Dest", "Dest.lcd1", {"L08Menu"});
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    // Six rows have an origin text: Menu and five of the plain rows. Four of them are translated,
    // Three and Close are not, and the one warning is &Open translated as Apri without its
    // ampersand.
    EXPECT_EQ(Counts(*form), "Translated 4/6 | Untranslated 2 | Too long 0 | Warnings 1");
    form->StringGrid1->setCurrentIndex(Cell(*form, 3, 2));
    Type(*form, "Tre");
    EXPECT_EQ(Counts(*form), "Translated 5/6 | Untranslated 1 | Too long 0 | Warnings 1");
    form->StringGrid1->setCurrentIndex(Cell(*form, 5, 2));
    // Document row 5 is &Open; giving its translation an ampersand too clears the only warning.
    Type(*form, "&Apri");
    EXPECT_EQ(Counts(*form), "Translated 5/6 | Untranslated 1 | Too long 0 | Warnings 0");
    // The LCD row: the width counter while typing, and the count once it is too long.
    form->StringGrid1->setCurrentIndex(Cell(*form, 0, 2));
    EXPECT_EQ(form->WidthLabel->text(), "Width 4/8");
    // The width shows once: the row's context leaves it to the counter.
    EXPECT_EQ(form->ContextLabel->text(), "Row 1: Origin.lcd1, key L08, line 1");
    QTest::keyClicks(form->StringGrid1, "M");
    auto* editor = qobject_cast<QLineEdit*>(form->StringGrid1->indexWidget(Cell(*form, 0, 2)));
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "enu lungo");
    // "Menu lungo" is 10 characters against a width of 8; the width label follows each keystroke
    // in the editor, before anything is committed.
    EXPECT_EQ(form->WidthLabel->text(), "Width 10/8");
    // Four labels in the status bar: context, width, counts and the filter's "Show:"; none of them
    // repeats the width.
    EXPECT_EQ(form->statusBar()->findChildren<QLabel*>().size(), 4); // context, width, counts, "Show:"
    EXPECT_FALSE(form->ContextLabel->text().contains("characters"));
    PressReturn(editor);
    // Only the committed edit changes the counts: the row counts as too long once Return has
    // stored it, and undoing it brings the count back to 0.
    EXPECT_EQ(Counts(*form), "Translated 5/6 | Untranslated 1 | Too long 1 | Warnings 0");
    form->Undo();
    EXPECT_EQ(Counts(*form), "Translated 5/6 | Untranslated 1 | Too long 0 | Warnings 0");
    // The row number's hint names the file, the key and the line.
    EXPECT_EQ(Cell(*form, 0, 0).data(Qt::ToolTipRole).toString().split('\n').front(),
              "Origin.lcd1, key L08, line 1");
}

// Replace changes the first row holding the text after the current one. Replace all changes every
// such row as one undo step and reports how many rows changed. The last search matches only a
// whole destination text.
TEST_F(TranslatorTest, FindAndReplaceInTheDestinationTexts) {
    fx.WriteLanguageFile("Origin", "Origin.txt", {"Open", "Open file", "Opening", "Close"});
    fx.WriteLanguageFile("Dest", "Dest.txt", {"Apri", "Apri il file", "apri", "Chiudi"});
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    EXPECT_EQ(form->Replace1->shortcut(), QKeySequence("Ctrl+H"));
    SearchOptions options{"apri", true, false, true};
    prompts.replaces.push_back({options, "Aprire", EditorPrompts::ReplaceChoice::Replace});
    form->StringGrid1->setCurrentIndex(Cell(*form, 0, 1));
    form->Replace();
    EXPECT_EQ(Text(*form, 1), "Aprire il file"); // the next row holding it, after the current one
    EXPECT_EQ(form->StringGrid1->currentIndex(), Cell(*form, 1, 2));
    prompts.replaces.push_back({options, "Aprire", EditorPrompts::ReplaceChoice::ReplaceAll});
    form->Replace();
    EXPECT_EQ(Text(*form, 0), "Aprire");
    // Row 1 already reads "Aprire il file" and its "Apri" matches again, so Replace all makes
    // "Aprirere il file"; with rows 0 and 2 that is the 3 rows in the message.
    EXPECT_EQ(Text(*form, 1), "Aprirere il file");
    EXPECT_EQ(Text(*form, 2), "Aprire");
    EXPECT_EQ(prompts.messages.back(), "Replaced in 3 rows.");
    form->Undo();
    EXPECT_EQ(Text(*form, 0), "Apri");
    // One Undo takes back the whole Replace all, leaving row 1 as the first single replace left
    // it.
    EXPECT_EQ(Text(*form, 1), "Aprire il file");
    // Whole text only, case kept.
    prompts.replaces.push_back(
        {{"apri", false, true, true}, "Apri", EditorPrompts::ReplaceChoice::ReplaceAll});
    form->Replace();
    EXPECT_EQ(Text(*form, 2), "Apri");
    EXPECT_EQ(Text(*form, 0), "Apri");
}

TEST_F(TranslatorTest, ACharacterTheCodePageCannotStoreIsRefusedAsItIsTyped) {
    WritePlain();
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    form->StringGrid1->setCurrentIndex(Cell(*form, 2, 2));
    // edit() opens the editor without a keystroke, so the characters can be sent straight to it.
    form->StringGrid1->edit(Cell(*form, 2, 2));
    auto* editor = qobject_cast<QLineEdit*>(form->StringGrid1->indexWidget(Cell(*form, 2, 2)));
    ASSERT_TRUE(editor);
    TypeCharacters(editor, QString::fromUtf8("Tr\xC3\xA8 \xD0\xB6x"));
    // The editor keeps every character but the one the file's code page cannot store, and drops
    // that one as it is typed.
    EXPECT_EQ(editor->text(), QString::fromUtf8("Tr\xC3\xA8 x"));
    // The status bar names the refused character and the code page, Windows-1252, that cannot hold
    // it.
    EXPECT_NE(form->statusBar()->currentMessage().indexOf(QString::fromUtf8("\xD0\xB6")), -1);
    EXPECT_NE(form->statusBar()->currentMessage().indexOf("Windows-1252"), -1);
    PressReturn(editor);
    EXPECT_EQ(Text(*form, 2), "Tr\xE8 x");
    // Text that reaches the model some other way is refused whole, with a word.
    EXPECT_FALSE(form->Model()->setData(Cell(*form, 3, 2), QString::fromUtf8("\xD0\xB6"), Qt::EditRole));
    EXPECT_EQ(Text(*form, 3), "Quattro");
    EXPECT_NE(prompts.messages.back().indexOf("cannot store"), -1);
}

// Dest.txt exists but cannot be read, so the load reports it once and locks that file's rows.
// Saving writes the other file, reports the failure, leaves Dest.txt as it was and keeps the
// window modified.
TEST_F(TranslatorTest, AFileThatCouldNotBeReadIsShownOnceLockedAndNotSaved) {
    WritePlain();
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"00001=One"});
    fs::remove(fx.Path("LANGUAGE/Dest/Dest.txt"));
    // A symlink to /proc/self/mem makes Dest.txt a file that exists yet fails to read.
    fs::create_symlink("/proc/self/mem", fx.Path("LANGUAGE/Dest/Dest.txt"));
    fx.WriteLanguageFile("Dest", "Dest.ln3", {"00001=Uno"});
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].indexOf("Dest.txt"), -1);
    // Its rows cannot be typed into: that work could not be saved.
    EXPECT_FALSE(form->Model()->flags(Cell(*form, 1, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(form->Model()->flags(Cell(*form, 0, 2)) & Qt::ItemIsEditable);
    form->StringGrid1->setCurrentIndex(Cell(*form, 0, 2));
    Type(*form, "Eins");
    prompts.answers.push_back(true);
    EXPECT_EQ(form->Save(), TForm1::SaveOutcome::Failed);
    EXPECT_NE(prompts.messages.back().indexOf("Dest.txt was not saved"), -1);
    EXPECT_TRUE(fs::is_symlink(fx.Path("LANGUAGE/Dest/Dest.txt")));
    EXPECT_EQ(fx.ReadLanguageFile("Dest", "Dest.ln3"), (std::vector<std::string>{"00001=Eins"}));
    EXPECT_TRUE(form->Modified());
}

TEST_F(TranslatorTest, FilesThatCannotBeWrittenAreToldInOneMessage) {
    auto form = ActiveWindow();
    // The stale "English - Copy.ln3" clashes with the language's own file; the test expects
    // exactly one message, naming it.
    fx.WriteLanguageFile("English", "English - Copy.ln3", {"00001=Stale"});
    Open(*form, "English", "Italiano");
    ASSERT_EQ(prompts.messages.size(), 1u); // the clash, in one box
    EXPECT_NE(prompts.messages[0].indexOf("English - Copy.ln3"), -1);
    for (const char* name :
         {"Deutsch.027", "Deutsch.ln3", "Deutsch.txt", "Deutsch_1.10.lcd2", "Deutsch_K8_1.00.lcd1"})
        fs::create_directories(fx.Path(std::string("LANGUAGE/Deutsch/") + name));
    prompts.names.push_back(QString("Deutsch"));
    prompts.answers.push_back(true);
    EXPECT_EQ(form->SaveAs(), TForm1::SaveOutcome::Failed);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_NE(prompts.messages[1].indexOf("Deutsch_K8_1.00.lcd1"), -1);
}

// Saving under the origin language's name asks first and says that rows are written with an empty
// text. "ENGLISH" counts as the origin despite the case; No cancels, leaves the file and opens no
// destination.
TEST_F(TranslatorTest, SavingOverTheOriginLanguageAsksAndNamesWhatIsLost) {
    auto form = ActiveWindow();
    Open(*form, "English");
    const auto before = fx.ReadLanguageFile("English", "English.ln3");
    prompts.names.push_back(QString("ENGLISH"));
    prompts.answers.push_back(false);
    EXPECT_EQ(form->SaveAs(), TForm1::SaveOutcome::Cancelled);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_NE(prompts.questions[0].indexOf("English is the origin language"), -1);
    EXPECT_NE(prompts.questions[0].indexOf("with an empty text"), -1);
    EXPECT_EQ(fx.ReadLanguageFile("English", "English.ln3"), before);
    EXPECT_EQ(form->Document().DestinationLanguage(), "");
    // Yes, explicitly: it is written, without a second question.
    prompts.names.push_back(QString("English"));
    prompts.answers.push_back(true);
    EXPECT_EQ(form->SaveAs(), TForm1::SaveOutcome::Saved);
    EXPECT_EQ(prompts.questions.size(), 2u);
    // The explicit Yes writes the file over the origin; its row 2 comes out with an empty text, as
    // the question warned.
    EXPECT_EQ(fx.ReadLanguageFile("English", "English.ln3")[1], "00002=");
}

TEST_F(TranslatorTest, TheMasterReportNeverReplacesAFileAndAutoReadsItBack) {
    // The install file holds a digest of the master key and LEXMEND.INI holds the key itself;
    // together they put the window in master mode, which the assert below checks.
    WriteFileBytes(fx.Path("lexmend-install.ini"),
                   "[Advanced]\r\nMasterDigest=" + MasterDigest("ZXCVBNMASDFG") + "\r\n");
    WriteFileBytes(fx.Path("LEXMEND.INI"), "[Advanced]\r\nMaster=ZXCVBNMASDFG\r\n");
    fx.WriteLanguageFile("Origin", "Origin.ln3", {"00001=File", "00021=&Layout", "00022=Open"});
    fx.WriteLanguageFile("Origin", "Origin.027", {"PALVO.027", "Door"});
    // Both a LANGUAGE/kelmprog folder and a kelmprog file at the root exist; the report must not
    // write over the file, whose bytes are checked unchanged after HelpContents.
    fs::create_directories(fx.Path("LANGUAGE/kelmprog"));
    WriteFileBytes(fx.Path("kelmprog"), "\x7F"
                                        "ELF a program");
    auto form = ActiveWindow();
    ASSERT_TRUE(form->MasterMode());
    Open(*form, "Origin", "kelmprog");
    // In master mode HelpContents writes the report of missing texts beside the program as
    // kelmprog-missing.txt and names its path in a message.
    form->HelpContents();
    EXPECT_EQ(ReadFileBytes(fx.Path("kelmprog")), "\x7F"
                                                  "ELF a program");
    const auto report = ReadFileBytes(fx.Path("kelmprog-missing.txt"));
    ASSERT_TRUE(report);
    EXPECT_NE(prompts.messages.back().indexOf(QString::fromStdString(fx.Path("kelmprog-missing.txt"))), -1);
    // A second report never replaces the first.
    form->HelpContents();
    EXPECT_EQ(ReadFileBytes(fx.Path("kelmprog-missing.txt")), report);
    // The second report goes to kelmprog-missing-2.txt, leaving the first byte for byte as it was.
    EXPECT_TRUE(fs::exists(fx.Path("kelmprog-missing-2.txt")));

    // The translator writes the translations in place of the origin texts; Auto reads them.
    std::vector<std::string> lines = SplitLines(*report);
    // Report lines end in " - " followed by the origin text; only that ending is swapped for the
    // translation, keeping each line's prefix so that Auto can place it.
    for (auto& line : lines) {
        for (const auto& [origin, translation] : std::vector<std::pair<std::string, std::string>>{
                 {"&Layout", "&Disposizione"}, {"Door", "Porta"}, {"File", "Archivio"}, {"Open", "Apri"}})
            if (line.ends_with(" - " + origin))
                line = line.substr(0, line.size() - origin.size()) + translation;
    }
    WriteFileBytes(fx.Path("kelmprog.txt"), JoinLinesCrLf(lines));
    // Auto reads kelmprog.txt, the file the translator wrote from the report, and fills each
    // listed row.
    form->Auto();
    const std::pair<std::string, std::string> filled[] = {
        {"File", "Archivio"}, {"&Layout", "&Disposizione"}, {"Open", "Apri"}, {"Door", "Porta"}};
    for (const auto& [origin, translation] : filled)
        EXPECT_EQ(Text(*form, RowOf(form->Document(), origin)), translation) << origin;
    EXPECT_EQ(form->Document().Row(0).Destination, "PALVO.027"); // not missing, not listed
}

TEST_F(TranslatorTest, TheLanguageDialogSaysWhichColumnItOpensAndLabelsItsLists) {
    TfrmSceltaLingua dialog;
    dialog.Prepare(true, {"English"});
    EXPECT_EQ(dialog.windowTitle(), "Open Origin Language");
    // Prepare sets the title from its first argument: true for the origin column, false for the
    // destination.
    dialog.Prepare(false, {"English"});
    EXPECT_EQ(dialog.windowTitle(), "Open Destination Language");
    const auto labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // Each of the two labels has a list as its buddy, so its mnemonic moves the focus to that
    // list.
    EXPECT_EQ(labels[0]->buddy(), static_cast<QWidget*>(dialog.CheckListBox1));
    EXPECT_EQ(labels[1]->buddy(), static_cast<QWidget*>(dialog.ListBox1));
    // The grid's rows are as tall as its text needs, whatever the screen's width.
    auto form = Window();
    // The default row height must be at least one line of the grid's font, whatever the window's
    // size.
    EXPECT_GE(form->StringGrid1->verticalHeader()->defaultSectionSize(),
              QFontMetrics(form->StringGrid1->font()).height());
}

// Find goes on from the other end, says when nothing holds the text, and matches whole
// words or a regular expression when asked.
TEST_F(TranslatorTest, FindWrapsSaysNotFoundAndMatchesWordsOrPatterns) {
    fx.WriteLanguageFile("Origin", "Origin.txt", {"Door open", "Doors", "Window", "Open door"});
    fx.WriteLanguageFile("Dest", "Dest.txt", {"", "", "", ""});
    auto form = ActiveWindow();
    Open(*form, "Origin", "Dest");
    // From row 2 the search reaches row 3 first, "Open door", and then wraps to row 0, so the
    // matching ignores case.
    form->StringGrid1->setCurrentIndex(Cell(*form, 2, 2));
    form->Search() = {"door", true, false, true};
    ASSERT_TRUE(form->SearchAgain());
    EXPECT_EQ(form->CurrentRow(), 3u);
    ASSERT_TRUE(form->SearchAgain()); // past the last row: from the first
    EXPECT_EQ(form->CurrentRow(), 0u);
    EXPECT_TRUE(form->statusBar()->currentMessage().contains("from the first"));
    SearchOptions words{"door", true, false, true};
    words.WholeWords = true;
    form->Search() = words;
    // With whole words on, the search from row 0 passes "Doors" on row 1 and stops at row 3.
    ASSERT_TRUE(form->SearchAgain());
    EXPECT_EQ(form->CurrentRow(), 3u); // "Doors" is not the word "door"
    SearchOptions pattern{"", true, false, true};
    pattern.Regex = true;
    pattern.Pattern = "^win";
    form->Search() = pattern;
    ASSERT_TRUE(form->SearchAgain());
    // "^win" has no match on row 0 or 1 and no match from row 3 to the end, so the search wraps to
    // "Window" on row 2.
    EXPECT_EQ(form->CurrentRow(), 2u);
    prompts.messages.clear();
    form->Search() = {"balcony", true, false, true};
    EXPECT_FALSE(form->SearchAgain());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "\"balcony\" was not found.");
    pattern.Pattern = "(";
    form->Search() = pattern;
    // "(" is not a valid pattern: the search fails, and the one message it shows speaks of a
    // regular expression.
    EXPECT_FALSE(form->SearchAgain());
    EXPECT_TRUE(prompts.messages.back().contains("regular expression"));
}
