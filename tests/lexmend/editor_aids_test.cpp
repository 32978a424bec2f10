// The aids beside the texts, through the real window: spelling marks and the dictionary's
// words, the glossary's terms held against each translation, and unsaved work given back
// after a window ended without closing.
#include "common/files.h"
#include "lexmend/text_checks.h"
#include "lexmend/ui/row_panel.h"
#include "tests/lexmend/editor_test_support.h"

#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPoint>

#include <filesystem>
#include <fstream>

namespace {
class AidsTest : public EditorTest {
protected:
    // The destination says it is Italian, so the system's Italian dictionary checks it.
    void WriteLanguages() {
        fx.WriteLanguageFile("Origin", "Origin.ln3",
                             {"00001=Open", "00002=Open file", "00003=Close the window"});
        fx.WriteLanguageFile("Dest", "Dest.ln3",
                             {"00001=Apri", "00002=Apri il file", "00003=Chiudi la finestra"});
        std::ofstream(fx.Path("LANGUAGE/Dest/codepage.ini"), std::ios::binary)
            << "[Language]\r\nCodePage=1252\r\nLocale=it\r\n";
    }
    std::unique_ptr<TForm1> Ready() {
        auto form = Window();
        Open(*form, "Origin", "Dest");
        return form;
    }
    void TypeInto(TForm1& form, std::size_t row, const QString& text) {
        form.StringGrid1->setCurrentIndex(Cell(form, row, 2));
        Type(form, text);
        form.StringGrid1->setCurrentIndex(Cell(form, row, 2));
    }
    static std::string Text(TForm1& form, std::size_t row) { return form.Document().Row(row).Destination; }
    QList<QPoint> Marks(TForm1& form, std::size_t row) {
        return Cell(form, row, 2).data(RowTableModel::MisspeltRole).value<QList<QPoint>>();
    }
    QStringList AutosaveFiles() const {
        return QDir(QString::fromStdString(fx.Path("autosave"))).entryList({"*.json"}, QDir::Files);
    }
};
} // namespace

TEST_F(AidsTest, MisspeltWordsAreMarkedAndTheDictionarysWordTakesTheirPlace) {
    WriteLanguages();
    auto form = Ready();
    ASSERT_TRUE(form->Spelling().Active()) << "scripts/install-deps.sh installs hunspell-it";
    EXPECT_EQ(form->Spelling().DictionaryName().substr(0, 2), "it");
    EXPECT_TRUE(Marks(*form, 2).isEmpty());
    // Accelerators, placeholders, escapes and abbreviations are no words to check.
    const auto misses = form->Spelling().Check("&Chiudi %s la finestar\\n GSM");
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].Word, "finestar");

    TypeInto(*form, 2, "Chiudi la finestar");
    EXPECT_EQ(Marks(*form, 2), (QList<QPoint>{QPoint(10, 8)}));
    const auto& choices = form->Panel->Spelling();
    const auto right = std::find_if(choices.begin(), choices.end(),
                                    [](const SpellingChoice& c) { return c.Replacement == "finestra"; });
    ASSERT_NE(right, choices.end());
    EXPECT_EQ(form->Panel->SpellingList->count(), int(choices.size()));
    EXPECT_TRUE(form->Panel->SpellingList->item(int(right - choices.begin()))->text().contains("finestar"));
    // Taken from the list with the keyboard, as one undo step.
    form->Panel->SpellingList->setFocus();
    form->Panel->SpellingList->setCurrentRow(int(right - choices.begin()));
    QTest::keyClick(form->Panel->SpellingList, Qt::Key_Return);
    EXPECT_EQ(Text(*form, 2), "Chiudi la finestra");
    EXPECT_TRUE(Marks(*form, 2).isEmpty());
    EXPECT_TRUE(form->Panel->Spelling().empty());
    form->Undo();
    EXPECT_EQ(Text(*form, 2), "Chiudi la finestar");

    form->CheckSpelling1->trigger(); // off
    EXPECT_TRUE(Marks(*form, 2).isEmpty());
    EXPECT_EQ(form->Panel->SpellingList->count(), 0);
}

TEST_F(AidsTest, ATranslationWithoutTheGlossarysTermIsFlagged) {
    WriteLanguages();
    std::ofstream(fx.Path("LANGUAGE/Dest/lexmend-glossary-Origin.tsv"), std::ios::binary)
        << "# the product's words\nfile\tarchivio\nwindow\tfinestra\nno term here\n";
    auto form = Ready();
    // A line that is no term is named, the others taken.
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().contains("no term here"));
    EXPECT_TRUE(RowChecks(form->Document(), 1) & kCheckGlossary); // "Apri il file"
    EXPECT_FALSE(RowChecks(form->Document(), 2) & kCheckGlossary);
    EXPECT_TRUE(Cell(*form, 1, 2).data(Qt::BackgroundRole).isValid());
    form->SetFilter(RowFilter::Checks);
    EXPECT_EQ(form->Model()->rowCount(), 1);
    form->SetFilter(RowFilter::All);

    form->StringGrid1->setCurrentIndex(Cell(*form, 1, 2));
    ASSERT_EQ(form->Panel->GlossaryList->count(), 1);
    EXPECT_EQ(form->Panel->GlossaryList->item(0)->text(), "file: archivio (missing)");
    TypeInto(*form, 1, "Apri l'archivio");
    EXPECT_EQ(RowChecks(form->Document(), 1), 0u);
    EXPECT_EQ(form->Panel->GlossaryList->item(0)->text(), "file: archivio");
    EXPECT_FALSE(Cell(*form, 1, 2).data(Qt::BackgroundRole).isValid());
}

TEST_F(AidsTest, UnsavedWorkOfAWindowThatEndedWithoutClosingIsOfferedBack) {
    WriteLanguages();
    env.AutosaveDir = fx.Path("autosave");
    {
        auto form = Ready();
        form->AutosaveNow();
        EXPECT_TRUE(AutosaveFiles().isEmpty()); // nothing unsaved, nothing kept
        TypeInto(*form, 0, "Apri!");
        form->Panel->Comment->setPlainText("imperativo");
        form->AutosaveNow();
        EXPECT_EQ(AutosaveFiles().size(), 1);
        // Another window started meanwhile leaves a window's work alone while it runs.
        auto other = Window();
        other->OfferRecovery();
        EXPECT_TRUE(prompts.questions.empty());
    } // the window ends without closing, as when it crashes

    // A start in another folder leaves that folder's work for a start there.
    std::filesystem::create_directories(fx.Path("elsewhere/LANGUAGE"));
    TForm1 elsewhere(
        [&] {
            EditorEnvironment other = env;
            other.Root = fx.Path("elsewhere");
            return other;
        }(),
        &prompts);
    elsewhere.OfferRecovery();
    EXPECT_TRUE(prompts.questions.empty());

    auto form = Window();
    prompts.answers = {true};
    form->OfferRecovery();
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(prompts.questions[0].contains("Dest") && prompts.questions[0].contains("Origin"));
    EXPECT_EQ(Text(*form, 0), "Apri!");
    EXPECT_EQ(Text(*form, 1), "Apri il file");
    EXPECT_EQ(form->Document().CommentOf(0), "imperativo");
    EXPECT_EQ(form->Document().DestinationLanguage(), "Dest");
    EXPECT_TRUE(form->Modified());
    EXPECT_EQ(fx.ReadLanguageFile("Dest", "Dest.ln3").front(), "00001=Apri"); // the files wait for a save
    EXPECT_EQ(AutosaveFiles().size(), 1);                                     // now this window's
    form->Undo();
    EXPECT_EQ(Text(*form, 0), "Apri");

    // Closed on purpose: nothing to offer any more.
    prompts.saveChoices = {EditorPrompts::SaveChoice::Discard};
    form->close();
    EXPECT_TRUE(AutosaveFiles().isEmpty());
    auto next = Window();
    next->OfferRecovery();
    EXPECT_EQ(prompts.questions.size(), 1u);
}
