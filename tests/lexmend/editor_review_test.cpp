// The translator's aids beyond the usual: suggestions from the memory, Pre-translate, the
// review state with Done and next, comments kept beside the language files.
#include "common/files.h"
#include "lexmend/ui/row_panel.h"
#include "tests/lexmend/editor_test_support.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <filesystem>

namespace {
class ReviewTest : public EditorTest {
protected:
    // Origin rows: Open, Open file, Close, Save, Open; Spanish knows "Open file".
    void WriteLanguages() {
        fx.WriteLanguageFile("Origin", "Origin.ln3",
                             {"00001=Open", "00002=Open file", "00003=Close", "00004=Save", "00005=Open"});
        fx.WriteLanguageFile("Dest", "Dest.ln3", {"00001=Apri", "00003=Chiudi"});
        fx.WriteLanguageFile("Espanol", "Espanol.ln3", {"00002=Abrir archivo", "00004=Guardar"});
    }
    std::unique_ptr<TForm1> Ready() {
        WriteLanguages();
        auto form = Window();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Open(*form, "Origin", "Dest");
        return form;
    }
    static std::string Text(TForm1& form, std::size_t row) { return form.Document().Row(row).Destination; }
};
} // namespace

TEST_F(ReviewTest, SuggestionsShowTheirScoreAndSourceAndAltOneTakesTheFirst) {
    auto form = Ready();
    form->StringGrid1->setCurrentIndex(Cell(*form, 1, 2)); // "Open file", untranslated
    const auto& shown = form->Panel->Suggestions();
    ASSERT_GE(shown.size(), 2u);
    // "Abrir archivo" from the Spanish folder for the very text.
    EXPECT_EQ(shown[0].Score, 100);
    EXPECT_EQ(shown[0].Text, "Abrir archivo");
    EXPECT_NE(shown[0].Source.find("Espanol"), std::string::npos);
    EXPECT_EQ(form->Panel->SuggestionList->count(), int(shown.size()));
    EXPECT_TRUE(form->Panel->SuggestionList->item(0)->text().contains("100%"));
    // Best first; the sample folders (Italiano beside Espanol) are sources too.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i - 1].Score, shown[i].Score);
    QTest::keyClick(form->StringGrid1, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Text(*form, 1), "Abrir archivo");
    EXPECT_TRUE(form->Modified());
    form->Undo();
    EXPECT_EQ(Text(*form, 1), "");
}

TEST_F(ReviewTest, PretranslateFillsFromExactMatchesMarkedForReview) {
    auto form = Ready();
    form->Pretranslate();
    EXPECT_EQ(Text(*form, 4), "Apri"); // the same origin text, already translated here
    EXPECT_EQ(Text(*form, 1), "");     // only another language knows it: not taken
    EXPECT_EQ(form->Document().ReviewOf(4), Review::NeedsReview);
    EXPECT_EQ(form->Document().ReviewOf(0), Review::None);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().contains("1 row"));
    form->SetFilter(RowFilter::NotReviewed);
    EXPECT_EQ(form->Model()->rowCount(), 3); // Apri, Chiudi, the pre-translated Apri
}

TEST_F(ReviewTest, DoneAndNextMarksReviewedGoesOnAndTheStateIsSavedBesideTheFiles) {
    auto form = Ready();
    form->StringGrid1->setCurrentIndex(Cell(*form, 0, 2));
    EXPECT_EQ(form->DoneAndNext1->shortcuts().front(), QKeySequence("Ctrl+Return"));
    QTest::keyClick(form->StringGrid1, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->Document().ReviewOf(0), Review::Reviewed);
    EXPECT_EQ(form->CurrentRow(), 1u); // untranslated
    Type(*form, "Apri il file");
    form->StringGrid1->setCurrentIndex(Cell(*form, 1, 2));
    form->DoneAndNext();
    EXPECT_EQ(form->Document().ReviewOf(1), Review::Reviewed);
    EXPECT_EQ(form->CurrentRow(), 2u); // translated, not reviewed
    EXPECT_EQ(form->Panel->StateLabel->text(), "Translated, not reviewed");
    form->Panel->Comment->setPlainText(QString::fromUtf8("Chiudi, non Esci: è la finestra"));
    prompts.answers = {true};
    ASSERT_EQ(form->Save(), TForm1::SaveOutcome::Saved);
    EXPECT_FALSE(form->Modified());
    // The language file stays exactly as the programs read it; the state is beside it.
    EXPECT_EQ(
        fx.ReadLanguageFile("Dest", "Dest.ln3"),
        (std::vector<std::string>{"00001=Apri", "00002=Apri il file", "00003=Chiudi", "00004=", "00005="}));
    ASSERT_TRUE(std::filesystem::exists(fx.Path("LANGUAGE/Dest/lexmend-review.json")));

    // Read back; a reviewed row whose origin changed since is to be looked at again.
    fx.WriteLanguageFile("Origin", "Origin.ln3",
                         {"00001=Open!", "00002=Open file", "00003=Close", "00004=Save", "00005=Open"});
    auto again = Window();
    Open(*again, "Origin", "Dest");
    EXPECT_EQ(again->Document().ReviewOf(0), Review::NeedsReview);
    EXPECT_EQ(again->Document().ReviewOf(1), Review::Reviewed);
    EXPECT_EQ(again->Document().CommentOf(2), "Chiudi, non Esci: \xC3\xA8 la finestra");
    again->StringGrid1->setCurrentIndex(Cell(*again, 2, 2));
    EXPECT_EQ(again->Panel->Comment->toPlainText(), QString::fromUtf8("Chiudi, non Esci: è la finestra"));
    // Changing a reviewed text takes its review away.
    again->Edits().Edit("edit", 1, "Apri un file");
    EXPECT_EQ(again->Document().ReviewOf(1), Review::None);
}
