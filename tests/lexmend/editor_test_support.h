/*
 * A scripted EditorPrompts double and a gtest fixture that builds TForm1 windows over a
 * LexmendFixture tree. Each Ask method records the text it was shown and pops the next scripted
 * answer from its deque. Once the script runs out it refuses with false, nullopt or Cancel, so a
 * test that queues too few answers sees the window back off rather than wait. Each window gets the
 * fixture's env and the same prompts, so a test queues its answers before the action that asks.
 */
#pragma once
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"
#include "tests/lexmend/lexmend_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

// Answers the window's questions from a script and records what it showed.
class ScriptedPrompts : public EditorPrompts {
public:
    std::vector<QString> messages;
    std::vector<QString> questions;
    // AskYesNo takes one answer per question, in order, so the queue must follow the order in
    // which the window asks.
    std::deque<bool> answers;
    int nameAsks = 0;
    // A queued nullopt stands for a dialog closed without a name, the same as an empty queue.
    std::deque<std::optional<QString>> names;
    std::vector<bool> languageModes;
    std::deque<std::optional<LanguageChoice>> languages;
    QString manual;
    std::vector<std::string> about;
    std::vector<QString> saveQuestions;
    std::deque<SaveChoice> saveChoices;
    // Each tuple overwrites the caller's options and replacement before its choice is returned,
    // which is how a test sets both the search and the replacement text.
    std::deque<std::tuple<SearchOptions, QString, ReplaceChoice>> replaces;
    std::vector<QString> diskQuestions;
    std::deque<DiskChoice> diskChoices;

    // Empty texts are not recorded, so the message counts in tests cover only texts that were
    // really shown; the kind is dropped.
    void ShowMessage(const QString& text, Kind) override {
        if (!text.isEmpty())
            messages.push_back(text);
    }
    bool AskYesNo(const QString& text) override {
        questions.push_back(text);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> AskNewName() override {
        ++nameAsks;
        if (names.empty())
            return std::nullopt;
        auto n = names.front();
        names.pop_front();
        return n;
    }
    std::optional<LanguageChoice> ChooseLanguage(bool originMode, const std::vector<std::string>&) override {
        languageModes.push_back(originMode);
        if (languages.empty())
            return std::nullopt;
        auto c = languages.front();
        languages.pop_front();
        return c;
    }
    // Find is never answered here, so tests set searches through the window's Search() and call
    // SearchAgain.
    bool AskFind(SearchOptions&) override { return false; }
    SaveChoice AskSaveChanges(const QString& text) override {
        saveQuestions.push_back(text);
        if (saveChoices.empty())
            return SaveChoice::Cancel;
        const SaveChoice c = saveChoices.front();
        saveChoices.pop_front();
        return c;
    }
    DiskChoice AskChangedOnDisk(const QString& text) override {
        diskQuestions.push_back(text);
        if (diskChoices.empty())
            return DiskChoice::Cancel;
        const DiskChoice c = diskChoices.front();
        diskChoices.pop_front();
        return c;
    }
    ReplaceChoice AskReplace(SearchOptions& options, QString& replacement) override {
        if (replaces.empty())
            return ReplaceChoice::Cancel;
        auto [o, r, c] = replaces.front();
        replaces.pop_front();
        options = o;
        replacement = r;
        return c;
    }
    void ShowManual(const QString& path) override { manual = path; }
    void ShowAbout(const std::string& title, const std::string& logo, const std::string& firm) override {
        about = {title, logo, firm};
    }
};

class EditorTest : public ::testing::Test {
protected:
    // Every window made by Window() reads these paths from env, so they are set here, before any
    // test body runs.
    EditorTest() {
        env.Root = fx.Root();
        env.InstallationIni = {fx.Path("lexmend-install.ini")};
        env.HelpDir = fx.Path("HELP");
        env.ProgramPath = "/opt/kelm/LEXMEND.EXE";
    }

    // The window is shown and waited on until exposed, so key and mouse events sent by QTest reach
    // painted widgets; the caller owns the returned window.
    std::unique_ptr<TForm1> Window() {
        auto form = std::make_unique<TForm1>(env, &prompts);
        form->resize(900, 600);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // Each language choice is queued before the call that asks for it, since ChooseLanguage pops
    // it. The origin gets AllProducts and the destination an empty product list, and an empty
    // destination opens the origin only.
    void Open(TForm1& form, const std::string& origin, const std::string& destination = {}) {
        prompts.languages.push_back(LanguageChoice{origin, AllProducts()});
        form.OpenOrigin();
        if (!destination.empty()) {
            prompts.languages.push_back(LanguageChoice{destination, {}});
            form.OpenDestination();
        }
    }

    QModelIndex Cell(TForm1& form, std::size_t row, int column) {
        return form.Model()->index(int(row), column);
    }

    // Types into the current cell of the grid as a user would, and presses Return.
    // The first key opens the cell's editor, the others go to the editor.
    void Type(TForm1& form, const QString& text) {
        // The first key opens the cell's editor; if no editor opens, as in a cell that cannot be
        // edited, the rest of the text is not typed and Return is not pressed.
        QTest::keyClicks(form.StringGrid1, text.left(1));
        if (QWidget* editor = form.StringGrid1->indexWidget(form.StringGrid1->currentIndex())) {
            QTest::keyClicks(editor, text.mid(1));
            PressReturn(editor);
        }
    }

    static void PressReturn(QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits the edit by a queued call
    }

    // scrollTo comes first so that the cell's visualRect lies within the viewport; the click goes
    // to the viewport because that is where the view receives mouse events.
    void Click(TForm1& form, const QModelIndex& index) {
        form.StringGrid1->scrollTo(index);
        QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {},
                          form.StringGrid1->visualRect(index).center());
    }

    LexmendFixture fx;
    EditorEnvironment env;
    ScriptedPrompts prompts;
};
