// The editor window's aids beside the texts: spelling marks and choices, the glossary's
// terms for the current row, and the unsaved work kept aside against a crash.
#include "common/files.h"
#include "common/language_locale.h"
#include "common/text.h"
#include "lexmend/autosave.h"
#include "lexmend/session.h"
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/hourglass.h"
#include "lexmend/ui/row_panel.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"
#include "lexmend/ui/ui_texts.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>

namespace {
// Enough choices per misspelt word to find the right one, few enough to read at a glance.
constexpr std::size_t kSpellingChoices = 3;
} // namespace

// Reopens the spell checker for the current destination language. The locale comes from that
// language's folder, and the dictionary folders are taken from the environment when it lists any.
// When there is no destination language, the speller stays closed.
void TForm1::OpenSpeller() {
    m_speller.Close();
    const std::string& language = m_doc.DestinationLanguage();
    if (!language.empty()) {
        const std::string locale = LanguageLocale(m_folders.FolderOf(language), language);
        if (m_speller.Open(locale,
                           m_env.DictionaryDirs.empty() ? Speller::DictionaryDirs() : m_env.DictionaryDirs)) {
            // The glossary's words are the translator's own: never marked.
            for (const std::string& word : m_doc.Terms().KeptWords())
                m_speller.Accept(word);
            // Each glossary form is accepted word by word: a form such as "two words" is split on
            // spaces, so each part is accepted alone.
            for (const GlossaryEntry& term : m_doc.Terms().Terms())
                for (const std::string& form : term.Forms)
                    for (const QString& word : Qs(form).split(' ', Qt::SkipEmptyParts))
                        m_speller.Accept(word.toStdString());
            Tell(Tq(LexTexts::SpellingWith, {Qs(m_speller.DictionaryName())}));
        } else {
            Tell(Tq(LexTexts::NoDictionary, {Qs(language)}));
        }
    }
    // The model underlines only while spelling is switched on and a dictionary did open; otherwise
    // it gets no speller.
    m_model->SetSpeller(m_spellingOn && m_speller.Active() ? &m_speller : nullptr);
}

void TForm1::SetSpellingOn(bool on) {
    m_spellingOn = on;
    CheckSpelling1->setChecked(on);
    // Changing the switch refreshes the row panel at once, so its spelling choices appear or
    // vanish with the underlines.
    m_model->SetSpeller(on && m_speller.Active() ? &m_speller : nullptr);
    ShowRowPanel();
}

// Fills the row panel's glossary and spelling lists for one document row. They are empty when
// there is no row, the row is out of range, or the row cannot be edited.
void TForm1::ShowLanguageAids(std::optional<std::size_t> row) {
    std::vector<GlossaryUse> uses;
    std::vector<SpellingChoice> choices;
    if (row && *row < m_doc.RowCount() && m_doc.Editable(*row)) {
        const std::string origin = m_doc.OriginPage().ToUtf8(m_doc.Row(*row).Origin);
        const std::string text = m_doc.DestinationPage().ToUtf8(m_doc.Row(*row).Destination);
        // With an empty destination, no term counts as missing: every term the origin uses is
        // listed, but none is flagged.
        const auto missing =
            text.empty() ? std::vector<const GlossaryEntry*>{} : m_doc.Terms().TermsMissing(origin, text);
        for (const GlossaryEntry* term : m_doc.Terms().TermsUsed(origin))
            uses.push_back({term, std::find(missing.begin(), missing.end(), term) != missing.end()});
        if (m_spellingOn && m_speller.Active())
            for (const Speller::Miss& miss : m_speller.Check(text)) {
                std::vector<std::string> suggestions = m_speller.Suggest(miss.Word);
                // At most three choices per misspelt word. For example, five suggestions give
                // three panel entries, all with the same start and length.
                if (suggestions.size() > kSpellingChoices)
                    suggestions.resize(kSpellingChoices);
                // A word with no suggestion still gets one entry, with an empty replacement, so it
                // is listed. TakeSpelling ignores such an entry.
                if (suggestions.empty())
                    choices.push_back({miss.Start, miss.Length, miss.Word, {}});
                for (std::string& suggestion : suggestions)
                    choices.push_back({miss.Start, miss.Length, miss.Word, std::move(suggestion)});
            }
    }
    Panel->ShowGlossary(uses);
    Panel->ShowSpelling(choices);
}

// Replaces a misspelt word with the suggestion at panel index n. The open editor is finished
// first, so the row's stored text is what gets checked and changed.
void TForm1::TakeSpelling(int n) {
    StringGrid1->FinishEditing();
    const auto row = CurrentRow();
    if (!row || n < 0 || std::size_t(n) >= Panel->Spelling().size() || !m_doc.Editable(*row))
        return;
    const SpellingChoice& choice = Panel->Spelling()[std::size_t(n)];
    QString text = Qs(m_doc.DestinationPage().ToUtf8(m_doc.Row(*row).Destination));
    // The row must still hold the word where it was found.
    if (choice.Replacement.empty() || text.mid(choice.Start, choice.Length).remove('&') != Qs(choice.Word))
        return;
    text.replace(choice.Start, choice.Length, Qs(choice.Replacement));
    // The whole new text must fit the destination code page exactly; otherwise nothing changes,
    // and the status bar names the characters of the replacement that do not fit.
    const auto bytes = m_doc.DestinationPage().FromUtf8Exact(text.toStdString());
    if (!bytes) {
        Tell(Tq(LexTexts::CharactersLeftOut,
                {Qs(m_doc.DestinationPage().Unfit(choice.Replacement)), Qs(m_doc.DestinationPage().Name())}));
        return;
    }
    // One undo step per replacement, named after the row number counted from 1.
    ApplyStep(Lx(LexTexts::StepSpelling, {Num(*row + 1)}), {{*row, {}, *bytes}});
    m_modified = true;
}

// Keeps the unsaved work in the autosave store. With no store nothing happens. With nothing
// unsaved, an earlier copy is discarded, so a later start offers nothing to restore.
void TForm1::AutosaveNow() {
    if (!m_autosave)
        return;
    if (!UnsavedWork()) {
        m_autosave->Discard();
        m_lastAutosave.clear();
        return;
    }
    AutosaveState state = CaptureUnsaved(m_doc, m_edits.TouchedRows(), m_folders, m_lastProducts);
    // Written only when the work changed since the last time, whatever the clock says.
    AutosaveState unstamped = state;
    unstamped.SavedAt = 0;
    std::string key = AutosaveJson(unstamped);
    // The key is skipped only while the store reports a copy written; otherwise the same work is
    // written again.
    if (key == m_lastAutosave && m_autosave->Written())
        return;
    if (const std::string error = m_autosave->Write(state); !error.empty()) {
        // A failing write is reported once; later failures stay quiet until a write succeeds and
        // clears the flag.
        if (!m_autosaveFailed)
            Tell(Tq(LexTexts::AutosaveFailed, {Qs(error)}));
        m_autosaveFailed = true;
        return;
    }
    m_autosaveFailed = false;
    m_lastAutosave = std::move(key);
}

// Looks through autosaves that no window owns and offers them one at a time. Saves made under
// another language root are passed over.
void TForm1::OfferRecovery() {
    if (m_env.AutosaveDir.empty())
        return;
    OrphanedAutosaves orphans(m_env.AutosaveDir);
    for (const OrphanedAutosaves::Found& item : orphans.Items()) {
        const AutosaveState& state = item.State;
        if (!SameLanguageRoot(state, m_folders.Root()))
            continue;
        const QString when =
            QLocale().toString(QDateTime::fromSecsSinceEpoch(state.SavedAt), QLocale::ShortFormat);
        const QString destination =
            state.Destination.empty() ? Tq(LexTexts::NoDestinationName) : Qs(state.Destination);
        if (!m_prompts.AskYesNo(
                Tq(LexTexts::AskRestore,
                   {when, destination, Qs(state.Origin), QString::number(qulonglong(state.Texts.size()))}))) {
            // Refused work is forgotten, so it is not offered again.
            orphans.Forget(item);
            continue;
        }
        // One window takes one piece of work back; the others are offered at the next start.
        if (Restore(state))
            orphans.Forget(item);
        // After the first accepted offer the loop stops, whether or not the restore worked. Work
        // that failed to restore stays stored.
        return;
    }
}

// Rebuilds the saved session: reopens the origin with the saved products, and reopens the
// destination that was read when its folder still exists. It then reapplies the saved notes and
// the changed texts as one undo step. It returns false, changing nothing, when the origin folder
// is gone or the user keeps current unsaved work.
bool TForm1::Restore(const AutosaveState& state) {
    if (!m_folders.LanguageFolderExists(state.Origin)) {
        m_prompts.ShowMessage(
            Tq(LexTexts::RestoreLanguageMissing, {Qs(state.Origin), Qs(m_folders.LanguageDir())}),
            EditorPrompts::Kind::Warning);
        return false;
    }
    StringGrid1->FinishEditing();
    if (!ConfirmDiscard())
        return false;
    std::vector<std::string> messages, notices;
    {
        Hourglass hourglass;
        messages = OpenOriginLanguage(m_doc, m_folders, state.Origin, state.Products, &notices);
        m_lastProducts = state.Products;
        if (!state.ReadDestination.empty() && m_folders.LanguageFolderExists(state.ReadDestination)) {
            const auto more = OpenDestinationLanguage(m_doc, m_folders, state.ReadDestination, &notices);
            messages.insert(messages.end(), more.begin(), more.end());
        }
        // A name chosen but not yet saved under.
        if (!state.Destination.empty())
            m_doc.SetDestinationLanguage(state.Destination);
        AfterLoad();
        FitNumberColumn();
    }
    for (QAction* a : {OpenDestination1, Salva1, SalvaConNome1})
        a->setEnabled(true);
    // The notes are applied before the texts, so the reload shows them. They count as modified
    // only when the document accepts them.
    if (!state.Notes.empty() && m_doc.ApplyNotesText(state.Notes)) {
        m_notesModified = true;
        m_model->Reload();
    }
    std::vector<RowChange> changes = RestoreChanges(m_doc, state);
    const std::size_t count = changes.size();
    ApplyStep(Lx(LexTexts::StepRestored), std::move(changes));
    // The window is modified when any text was brought back or the notes were applied.
    m_modified = count > 0 || m_notesModified;
    ShowMessages(messages);
    ShowNotices(notices);
    Tell(Tq(LexTexts::Restored, {QString::number(qulonglong(count))}));
    // The restored work is this window's now: kept aside at once, not half a minute later.
    AutosaveNow();
    return true;
}
