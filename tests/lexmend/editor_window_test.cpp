/*
 * Drives the main editor window TForm1 and its dialogs over the language set the fixture builds.
 * Each test opens languages through Open, reaches grid cells through Cell(form, row, column), and
 * acts through Type, Click and PressReturn. In the grid, column 0 is the row number, column 1 the
 * origin text and column 2 the destination text. The prompts object records every question the
 * window asked: the modes of the language dialog, name requests, questions, messages, the manual
 * path and the about texts. It also hands back queued answers and names, so a test must queue a
 * reply before the call that will ask for it. The last three tests build the language, new-name
 * and find dialogs on their own, with no window.
 */
#include "common/files.h"
#include "lexmend/settings.h"
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/find_dialog.h"
#include "lexmend/ui/language_dialog.h"
#include "lexmend/ui/new_name_dialog.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"
#include "tests/lexmend/editor_test_support.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

// Before any language is open, the save actions and the destination menu stay disabled, and the
// find shortcuts are already bound.
TEST_F(EditorTest, StartsWithItsCaptionMenusAndSaveDisabled) {
    auto form = Window();
    EXPECT_EQ(form->windowTitle(), "Lexmendor");
    EXPECT_FALSE(form->Salva1->isEnabled());
    EXPECT_FALSE(form->SalvaConNome1->isEnabled());
    EXPECT_FALSE(form->OpenDestination1->isEnabled());
    EXPECT_EQ(form->Find1->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(form->SearchAgain1->shortcut(), QKeySequence(Qt::Key_F3));
    // Cancel in the language dialog opens nothing.
    form->OpenOrigin();
    // Each language dialog appends its mode to languageModes. This first call used true, and with
    // no choice returned, Salva1 stays off.
    EXPECT_EQ(prompts.languageModes, (std::vector<bool>{true}));
    EXPECT_FALSE(form->Salva1->isEnabled());
    Open(*form, "English", "Italiano");
    // Open shows two more dialogs: the origin with true and the destination with false. The list
    // now holds three entries because the cancelled call above also counted.
    EXPECT_EQ(prompts.languageModes, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(form->Salva1->isEnabled());
    EXPECT_EQ(form->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Origin\nEnglish");
    EXPECT_EQ(form->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Destination\nItaliano");
    // Origin and destination together give 21 rows in this set. Row 11 checks that an accented
    // destination text reaches the grid as the same Unicode character.
    EXPECT_EQ(form->Model()->rowCount(), 21);
    EXPECT_EQ(Cell(*form, 11, 2).data().toString(), QString::fromUtf8("Caffè"));
    // Column 0 counts from 1, so grid row 0 shows "1".
    EXPECT_EQ(Cell(*form, 0, 0).data().toString(), "1");
}

TEST_F(EditorTest, OnlyTheDestinationOfAnEditableRowChanges) {
    auto form = Window();
    Open(*form, "English", "Italiano");
    RowTableModel& model = *form->Model();
    // The row of Open is looked up by its origin text. Rows 5 and 19 are fixed rows of the set
    // whose destination cells must not be editable.
    const std::size_t open = RowOf(form->Document(), "Open"), comment = 5, lcdComment = 19;
    // Only column 2 of an editable row carries the editable flag. The origin column refuses
    // setData too, so a programmatic write cannot get through either.
    EXPECT_FALSE(model.flags(Cell(*form, open, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(Cell(*form, open, 1), "typed", Qt::EditRole));
    EXPECT_FALSE(model.flags(Cell(*form, comment, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(Cell(*form, lcdComment, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(Cell(*form, open, 2)) & Qt::ItemIsEditable);

    // Typing into the origin column does nothing; Ctrl+C there copies.
    form->StringGrid1->setCurrentIndex(Cell(*form, open, 1));
    // Type sends keys to the current cell. On an origin cell they are dropped, and the document
    // keeps "Open".
    Type(*form, "abc");
    EXPECT_EQ(form->Document().Row(open).Origin, "Open");
    form->StringGrid1->setCurrentIndex(Cell(*form, open, 1));
    // The current index is set again before Ctrl+C so that the copy reads the origin cell, not
    // wherever the typing left the cursor.
    QTest::keyClick(form->StringGrid1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Open");

    // A read-only row's destination does not change either.
    form->StringGrid1->setCurrentIndex(Cell(*form, comment, 2));
    Type(*form, "xyz");
    // The comment row keeps its destination text, which matches its origin comment.
    EXPECT_EQ(form->Document().Row(comment).Destination, "// texts of the menus");

    // The destination column takes what is typed, and an edit marks the window modified.
    EXPECT_FALSE(form->Modified());
    form->StringGrid1->setCurrentIndex(Cell(*form, open, 2));
    Type(*form, "Aprire");
    EXPECT_EQ(form->Document().Row(open).Destination, "Aprire");
    EXPECT_TRUE(form->Modified());
}

TEST_F(EditorTest, RowStylesShowReadOnlyItalicAndHighlightedRows) {
    // Writing an empty file with this name in the folder above LANGUAGE is what makes the lcd
    // submenus appear below. The existing comment calls that product 23 being installed.
    fx.WriteLanguageFile("..", "QYX_UNIT.EXE", {});
    auto form = Window();
    Open(*form, "English");
    // Read-only rows are drawn silver. Row 5 is also italic, while row 19 has no font set at all.
    const QColor silver(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(Cell(*form, 5, 1).data(Qt::ForegroundRole).value<QColor>(), silver);
    EXPECT_TRUE(Cell(*form, 5, 1).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(Cell(*form, 19, 1).data(Qt::ForegroundRole).value<QColor>(), silver);
    EXPECT_FALSE(Cell(*form, 19, 1).data(Qt::FontRole).isValid());
    // Before any lcd item is triggered, row 16 is not red.
    EXPECT_NE(Cell(*form, 16, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Product 23 installed: its submenus are offered; the K8 1.0x item marks the ".lcd1" file.
    ASSERT_EQ(form->UnderlineLcdstrings1->actions().size(), 2);
    QMenu* k8 = form->UnderlineLcdstrings1->actions()[0]->menu();
    ASSERT_TRUE(k8);
    EXPECT_EQ(k8->title(), "QYX4 / QYX8 / QYX8G");
    // Triggering the first item of the K8 submenu colours rows of the file it marks. Row 16 turns
    // red and row 15 dark blue.
    k8->actions()[0]->trigger();
    EXPECT_EQ(Cell(*form, 16, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(Cell(*form, 15, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkBlue));
    // The hint names the panel family and version.
    EXPECT_EQ(Cell(*form, 16, 1).data(Qt::ToolTipRole).toString(), "QYX4/QYX8/QYX8G - 1.0x");
    // The hint sits only on the origin cell. The destination cell of the same row has no tooltip.
    EXPECT_FALSE(Cell(*form, 16, 2).data(Qt::ToolTipRole).isValid());
}

// Typing no longer stops at the width: the text is taken, the counter shows how far it
// is over and the row is marked, so nothing typed vanishes without a word.
TEST_F(EditorTest, AnLcdTextPastItsWidthIsTakenCountedAndMarked) {
    auto form = Window();
    Open(*form, "English", "Italiano");
    const QModelIndex ok = Cell(*form, 15, 2); // tag "R08"
    // R08 gives this row a width of 8, so these eight characters fill it exactly.
    form->Model()->setData(ok, "12345678", Qt::EditRole);
    form->StringGrid1->setCurrentIndex(ok);
    form->StringGrid1->edit(ok);
    auto* editor = qobject_cast<QLineEdit*>(form->StringGrid1->indexWidget(ok));
    ASSERT_TRUE(editor);
    // The width label shows the editor's current length over the row's width, so 8/8 here.
    EXPECT_EQ(form->WidthLabel->text(), "Width 8/8");
    editor->end(false);
    // A ninth character is accepted rather than blocked, and the label follows it to 9/8.
    QTest::keyClick(editor, Qt::Key_A);
    EXPECT_EQ(editor->text(), "12345678a");
    EXPECT_EQ(form->WidthLabel->text(), "Width 9/8");
    // Backspace and Delete on a three-character selection go through the same counting. 12345678
    // becomes 45678.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), "12345678");
    editor->setSelection(0, 3);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "45678");
    editor->end(false);
    // Four more characters make nine again, 45678zzzz. Return commits them whole to the document.
    QTest::keyClicks(editor, "zzzz");
    PressReturn(editor);
    EXPECT_EQ(form->Document().Row(15).Destination, "45678zzzz");
    // The over-width cell gets a background colour, and CountsLabel counts one text under Too
    // long.
    EXPECT_TRUE(Cell(*form, 15, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_NE(form->CountsLabel->text().indexOf("Too long 1"), -1);
}

// Two rows copied from the grid reach the clipboard as two lines; pasted into one cell
// they must stay one line of the file, or every later line of it would pair with the
// wrong row.
TEST_F(EditorTest, LinesPastedIntoACellStayOneLineOfTheSavedFile) {
    auto form = Window();
    Open(*form, "English", "Italiano");
    const std::size_t hello = RowOf(form->Document(), "Hello world");
    // The clipboard holds three lines split by CRLF and LF, the last one without an ending.
    QApplication::clipboard()->setText("Ciao\r\nbel mondo\n!");
    const QModelIndex cell = Cell(*form, hello, 2);
    form->StringGrid1->setCurrentIndex(cell);
    form->StringGrid1->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(form->StringGrid1->indexWidget(cell));
    ASSERT_TRUE(editor);
    editor->selectAll();
    editor->paste();
    PressReturn(editor);
    // Each line break, of either kind, became one space, so the cell keeps a single line.
    EXPECT_EQ(form->Document().Row(hello).Destination, "Ciao bel mondo !");

    // This yes answers the overwrite question that saving over the existing Italiano set will ask.
    prompts.answers.push_back(true);
    ASSERT_EQ(form->Save(), TForm1::SaveOutcome::Saved);
    // Italiano.txt keeps exactly its two lines. The pasted text did not push "Seconda riga" down
    // to a third line.
    EXPECT_EQ(fx.ReadLanguageFile("Italiano", "Italiano.txt"),
              (std::vector<std::string>{"Ciao bel mondo !", "Seconda riga"}));
}

TEST_F(EditorTest, SaveWithoutADestinationNameAsksForOne) {
    auto form = Window();
    // Only an origin is open, so the destination has no name yet.
    Open(*form, "English");
    // A click into the destination column alone marks the window modified. No text is changed.
    Click(*form, Cell(*form, 3, 2));
    ASSERT_TRUE(form->Modified());
    // Cancel writes nothing and leaves the flag.
    EXPECT_EQ(form->Save(), TForm1::SaveOutcome::Cancelled);
    // Save asked for a name once. With no name queued the request returns none, and the save ends
    // as Cancelled.
    EXPECT_EQ(prompts.nameAsks, 1);
    EXPECT_TRUE(form->Modified());
    EXPECT_FALSE(std::filesystem::exists(fx.Path("LANGUAGE/Deutsch")));
    // A hostile name is refused.
    prompts.names.push_back(QString("../Escaped"));
    EXPECT_EQ(form->Save(), TForm1::SaveOutcome::Cancelled);
    // The name is refused with the same Invalid Name message the new-name dialog shows, and no
    // file is written outside LANGUAGE.
    EXPECT_EQ(prompts.messages, (std::vector<QString>{"Invalid Name"}));
    EXPECT_FALSE(std::filesystem::exists(fx.Path("Escaped")));
    // A new name writes the set and names the destination.
    prompts.names.push_back(QString("Deutsch"));
    EXPECT_EQ(form->Save(), TForm1::SaveOutcome::Saved);
    // A new language folder raises no overwrite question.
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_FALSE(form->Modified());
    EXPECT_EQ(form->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Destination\nDeutsch");
    // The new Deutsch.ln3 gets one line per row of its file, 9 here.
    EXPECT_EQ(fx.ReadLanguageFile("Deutsch", "Deutsch.ln3").size(), 9u);
    // Now it has a name: Save asks for none and asks before overwriting.
    prompts.answers.push_back(true);
    EXPECT_EQ(form->Save(), TForm1::SaveOutcome::Saved);
    // nameAsks is still 3 from the three earlier saves, so this fourth save asked for no name. It
    // asked the overwrite question instead.
    EXPECT_EQ(prompts.nameAsks, 3);
    EXPECT_EQ(prompts.questions, (std::vector<QString>{"Overwrite? Deutsch"}));
}

TEST_F(EditorTest, SaveAsOverAnExistingLanguageAnsweredNoWritesNothingButNamesIt) {
    auto form = Window();
    Open(*form, "English", "Italiano");
    // The change goes straight into the document, and the click afterwards is what marks the
    // window.
    form->Document().SetDestination(RowOf(form->Document(), "Open"), "changed");
    Click(*form, Cell(*form, 3, 2));
    const auto before = fx.ReadLanguageFile("Italiano", "Italiano.ln3");
    prompts.names.push_back(QString("Italiano"));
    prompts.answers.push_back(false);
    // With the name queued and no to the overwrite question, SaveAs returns NotWritten, and
    // Italiano.ln3 keeps its bytes.
    EXPECT_EQ(form->SaveAs(), TForm1::SaveOutcome::NotWritten);
    EXPECT_EQ(fx.ReadLanguageFile("Italiano", "Italiano.ln3"), before);
    // NotWritten clears the modified flag and adopts the name, unlike Cancelled, which left the
    // flag set.
    EXPECT_FALSE(form->Modified());
    EXPECT_EQ(form->Document().DestinationLanguage(), "Italiano");
}

TEST_F(EditorTest, ExitSavesOnlyAfterAClickIntoTheDestinationColumn) {
    {
        auto form = Window();
        Open(*form, "English", "Italiano");
        Click(*form, Cell(*form, 3, 1)); // origin column: not a change
        // With nothing marked, Exit hides the window without any question or name request.
        form->Exit();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(prompts.questions.empty());
        EXPECT_EQ(prompts.nameAsks, 0);
    }
    {
        auto form = Window();
        Open(*form, "English", "Italiano");
        form->Document().SetDestination(RowOf(form->Document(), "Open"), "Apri subito");
        Click(*form, Cell(*form, 3, 2));
        // Yes to the overwrite question, so Exit saves before it hides the window.
        prompts.answers.push_back(true);
        form->Exit();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(prompts.questions, (std::vector<QString>{"Overwrite? Italiano"}));
        // Index 1 of Italiano.ln3 is key 00002, the row of Open, and it holds the new text.
        EXPECT_EQ(fx.ReadLanguageFile("Italiano", "Italiano.ln3")[1], "00002=Apri subito");
    }
    {
        // No name yet: Exit asks for one; cancelling it keeps the window and the texts.
        auto form = Window();
        Open(*form, "English");
        Click(*form, Cell(*form, 3, 2));
        form->Exit();
        EXPECT_EQ(prompts.nameAsks, 1);
        // The window stays visible and keeps its flag, so Exit only closes after a save that
        // succeeds.
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->Modified());
    }
}

TEST_F(EditorTest, SearchMovesToTheRowFoundAndAutoFillsFromTheTextFile) {
    auto form = Window();
    Open(*form, "English", "Italiano");
    // The fields after the text follow the order the find dialog test shows: ignore case, whole
    // cell, forward. This is a case-insensitive, partial match searching forward.
    form->Search() = {"Salva", true, false, true};
    // The first match is row 8. A second search finds nothing further on and leaves the cursor
    // where it was.
    ASSERT_TRUE(form->SearchAgain());
    EXPECT_EQ(form->StringGrid1->currentIndex().row(), 8);
    EXPECT_FALSE(form->SearchAgain());
    EXPECT_EQ(form->StringGrid1->currentIndex().row(), 8);

    // Auto reads lines made of a four-digit row number counted from 1, a dash and a text. So
    // "0003" aims at row index 2 and "0008" at row index 7.
    WriteFileBytes(fx.Path("Italiano.txt"), "0008 - non tradotto\r\n0003 - Porta blindata\r\n");
    // Row index 2 is emptied so that Auto's fill can be seen.
    form->Document().SetDestination(2, "");
    form->Auto();
    EXPECT_EQ(form->Document().Row(2).Destination, "Porta blindata");
    // Row index 7 is a read-only comment row, so the "0008" line fills nothing.
    EXPECT_EQ(form->Document().Row(7).Destination, ""); // read-only comment row
    // Auto leaves 0003, the number of the row it filled, as the search text, and puts the cursor
    // on that row.
    EXPECT_EQ(form->Search().Text, "0003");
    EXPECT_EQ(form->StringGrid1->currentIndex().row(), 2);
    EXPECT_TRUE(form->Modified());
}

TEST_F(EditorTest, CopyExistingStringsFillsEmptyRows) {
    // The origin holds the same text twice in different case, plus a comment line.
    fx.WriteLanguageFile("Origin", "Origin.txt", {"Open", "open", "// note"});
    auto form = Window();
    Open(*form, "Origin");
    form->Document().SetDestination(0, "Apri");
    form->CopyExisting();
    // Row 1, "open", receives the translation of "Open", so CopyExisting matches origin texts
    // regardless of case.
    EXPECT_EQ(Cell(*form, 1, 2).data().toString(), "Apri");
    // The comment row receives its own origin text.
    EXPECT_EQ(Cell(*form, 2, 2).data().toString(), "// note");
}

TEST_F(EditorTest, HelpShowsTheManualOrWritesTheMasterReport) {
    {
        auto form = Window();
        EXPECT_FALSE(form->MasterMode());
        // Without master mode, Help opens the manual named after the origin language in the HELP
        // folder.
        form->HelpContents();
        EXPECT_EQ(prompts.manual.toStdString(), fx.Path("HELP/English.pdf"));
    }
    WriteFileBytes(fx.Path("LEXMEND.INI"), "[Advanced]\r\nMaster=ZXCVBNMASDFG\r\n");
    {
        auto form = Window();
        EXPECT_FALSE(form->MasterMode()); // no pass phrase configured
    }
    // Master mode needs the digest of the phrase in lexmend-install.ini. With this file added, the
    // next window turns it on.
    WriteFileBytes(fx.Path("lexmend-install.ini"),
                   "[Advanced]\r\nMasterDigest=" + MasterDigest("ZXCVBNMASDFG") + "\r\n");
    auto form = Window();
    ASSERT_TRUE(form->MasterMode());
    Open(*form, "English", "Italiano");
    form->Document().SetDestination(RowOf(form->Document(), "Door"), "");
    // The manual path is cleared so the test can see whether Help opened the manual this time.
    prompts.manual.clear();
    form->HelpContents();
    // In master mode, Help writes the report of missing texts instead of opening the manual.
    EXPECT_TRUE(prompts.manual.isEmpty());
    const auto report = ReadFileBytes(fx.Path("Italiano-missing.txt"));
    ASSERT_TRUE(report);
    // The report ends with a // line naming the origin file, then the row in the same "number -
    // text" form that Auto reads, here row 3 with its origin text.
    EXPECT_TRUE(report->ends_with("\r\n// English.027\r\n0003 - Door\r\n"));
    ASSERT_FALSE(prompts.messages.empty());
    // The last message names the report's full path.
    EXPECT_NE(prompts.messages.back().indexOf(QString::fromStdString(fx.Path("Italiano-missing.txt"))), -1);
}

TEST_F(EditorTest, AboutGetsTitleLogoAndFirm) {
    auto form = Window();
    form->About();
    // About gets three texts: the title, an empty second entry and a third text.
    EXPECT_EQ(prompts.about, (std::vector<std::string>{"Lexmend", "", "Quorvan Security srl"}));
}

TEST(LexmendDialogs, LanguageDialogListsFoldersUpperCasedAndGivesTheTickedProducts) {
    TfrmSceltaLingua dialog;
    dialog.SetProducts({{"Palvo", 1}, {"KELM-A/KELM-I", 21}});
    // Prepare(true) lists the folders upper-cased and sorted, selects the first one and enables
    // the product list.
    dialog.Prepare(true, {"italiano", "English"});
    ASSERT_EQ(dialog.ListBox1->count(), 2);
    EXPECT_EQ(dialog.ListBox1->item(0)->text(), "ENGLISH");
    EXPECT_EQ(dialog.ListBox1->item(1)->text(), "ITALIANO");
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0);
    EXPECT_TRUE(dialog.CheckListBox1->isEnabled());
    dialog.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    dialog.ListBox1->setCurrentRow(1);
    // Choice gives the folder name as it was passed, not upper-cased, and only the ticked product
    // numbers. Unticking the first product leaves {21}.
    const LanguageChoice choice = dialog.Choice();
    EXPECT_EQ(choice.Language, "italiano");
    EXPECT_EQ(choice.Products, (ProductSelection{21}));

    // With false and no folders, both the product list and OK are disabled.
    dialog.Prepare(false, {});
    EXPECT_FALSE(dialog.CheckListBox1->isEnabled());
    EXPECT_FALSE(dialog.OkButton->isEnabled());

    // The dialog is shown and exposed before clicking, because visualItemRect and mouse events
    // need a laid-out viewport. A double-click on a folder accepts the dialog.
    dialog.Prepare(false, {"English"});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect rect = dialog.ListBox1->visualItemRect(dialog.ListBox1->item(0));
    QTest::mouseClick(dialog.ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(dialog.ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(LexmendDialogs, NewNameDialogRefusesBlankAndHostileNames) {
    TfrmNewName dialog;
    QStringList shown;
    dialog.ShowInvalid = [&](const QString& text) { shown << text; };
    // Names are limited to 8 characters in the edit.
    EXPECT_EQ(dialog.Edit1->maxLength(), 8);
    dialog.show();
    // Blank, dot-only, relative path, backslash and drive names each keep the dialog open. Five
    // refusals give five messages.
    for (const char* bad : {"   ", "..", "../x", "a\\b", "C:x"}) {
        dialog.Edit1->setText(bad);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << bad;
    }
    EXPECT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.front(), "Invalid Name");
    dialog.Edit1->setText(" Dutch ");
    dialog.accept();
    // A padded name is accepted, and AcceptableName trims it to Dutch.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(TfrmNewName::AcceptableName(" Dutch "), QString("Dutch"));
}

TEST(LexmendDialogs, FindDialogShowsAndReturnsTheOptions) {
    SearchOptions stored{"abc", true, true, false};
    Tfrmfindtext dialog(stored);
    EXPECT_EQ(dialog.Edit1->text(), "abc");
    EXPECT_FALSE(dialog.CaseSensitive->isChecked());
    EXPECT_TRUE(dialog.WholeText->isChecked());
    EXPECT_TRUE(dialog.Forward->isChecked()); // forward each time it opens
    dialog.CaseSensitive->setChecked(true);
    dialog.Backward->setChecked(true);
    dialog.Edit1->setText(QString::fromUtf8("Città"));
    const SearchOptions changed = dialog.Options();
    // Options returns the text as single-byte characters, so the accented letter becomes one byte.
    EXPECT_EQ(changed.Text, "Citt\xE0");
    // CaseSensitive ticked gives IgnoreCase false, WholeCell keeps the stored true, and Backward
    // gives Forward false.
    EXPECT_FALSE(changed.IgnoreCase);
    EXPECT_TRUE(changed.WholeCell);
    EXPECT_FALSE(changed.Forward);
}
