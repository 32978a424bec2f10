// The editor window's commands that find, fill and change texts, and what the status
// bar shows of them.
#include "common/files.h"
#include "common/language_code_page.h"
#include "common/text.h"
#include "lexmend/display_checks.h"
#include "lexmend/master_report.h"
#include "lexmend/safe_name.h"
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/editor_window.h"
#include "lexmend/ui/hourglass.h"
#include "lexmend/ui/row_panel.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"
#include "lexmend/ui/ui_texts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace {
// The program's file name without folder and extension, capitalised: "LEXMEND.EXE" and
// "lexmend" both give "Lexmend".
std::string ApplicationTitle(const std::string& programPath) {
    // completeBaseName keeps everything before the last dot, so "LEXMEND.EXE" gives "LEXMEND",
    // then only the first letter stays upper case; an empty path gives an empty title.
    const QString base = QFileInfo(QString::fromStdString(programPath)).completeBaseName();
    return (base.left(1).toUpper() + base.mid(1).toLower()).toStdString();
}

// Only exactly one takes the singular text; zero and every other count use the plural text with
// the number, so 0 reads as a plural count.
QString Rows(std::size_t n) {
    return n == 1 ? Tq(LexTexts::OneRow) : Tq(LexTexts::ManyRows, {QString::number(qulonglong(n))});
}
} // namespace

std::optional<std::size_t> TForm1::CurrentRow() const {
    const QModelIndex current = StringGrid1->currentIndex();
    // An invalid index, or a grid row past the model's count, gives no row; otherwise the model
    // maps the grid row to its document row, since a filter can hide rows and the two numberings
    // then differ.
    if (!current.isValid() || current.row() >= m_model->rowCount())
        return std::nullopt;
    return m_model->DocumentRowOf(current.row());
}

// A row found goes to the top, with the cursor in its destination cell, ready to type.
void TForm1::MoveTo(std::size_t row) {
    // GridRowOf gives nothing when the current filter hides the row, so the filter falls back to
    // All and the status bar tells the row's 1-based number: document row 41 is reported as 42.
    if (!m_model->GridRowOf(row)) {
        SetFilter(RowFilter::All);
        Tell(Tq(LexTexts::ShowingAllRows, {QString::number(qulonglong(row + 1))}));
    }
    // After any filter change above, IndexOf resolves the document row to its place in the grid as
    // now shown.
    const QModelIndex target = m_model->IndexOf(row, RowTableModel::DestinationColumn);
    StringGrid1->setCurrentIndex(target);
    StringGrid1->scrollTo(target, QAbstractItemView::PositionAtTop);
}

void TForm1::SetFilter(RowFilter filter) {
    // Closes an open cell editor before the model's rows change under it.
    StringGrid1->FinishEditing();
    // Read before the filter changes, because afterwards the same grid row can stand for a
    // different document row.
    const auto current = CurrentRow();
    m_model->SetFilter(filter);
    // The menu's actions and the combo box are kept in step; each action carries its filter's int
    // value as data.
    for (QAction* a : FilterActions->actions())
        a->setChecked(RowFilter(a->data().toInt()) == filter);
    FilterBox->setCurrentIndex(FilterBox->findData(int(filter)));
    // Stay on the row when it is still shown, else on the first shown after it.
    if (!current)
        return;
    // Scans forward from the old row until the filter shows one: on row 10, with 10 to 12 hidden
    // and 13 shown, the cursor lands on 13; with none shown after it, the cursor stays where the
    // view left it.
    for (std::size_t row = *current; row < m_doc.RowCount(); ++row)
        if (const QModelIndex index = m_model->IndexOf(row, RowTableModel::DestinationColumn);
            index.isValid()) {
            StringGrid1->setCurrentIndex(index);
            StringGrid1->scrollTo(index);
            return;
        }
}

void TForm1::UpdateStatus() {
    const RowCounts& counts = m_edits.Counts();
    const auto n = [](std::size_t v) { return QString::number(qulonglong(v)); };
    CountsLabel->setText(
        Tq(LexTexts::CountsText, {n(counts.Translated), n(counts.Total), n(counts.Untranslated()),
                                  n(counts.TooLong), n(counts.Checks)}));
    const auto row = CurrentRow();
    // Row numbers are shown from 1; the details' newlines become " | " so they fit the one-line
    // label.
    ContextLabel->setText(row ? Tq(LexTexts::RowStatus, {QString::number(qulonglong(*row + 1)),
                                                         RowStatusDetails(m_doc, *row).replace('\n', " | ")})
                              : QString());
}

void TForm1::UpdateUndoActions() {
    Undo1->setEnabled(m_edits.CanUndo());
    Redo1->setEnabled(m_edits.CanRedo());
    // The menu texts name the step that would be undone or redone, read from the edit history.
    Undo1->setText(m_edits.CanUndo() ? Tq(LexTexts::MenuUndoStep, {Qs(m_edits.UndoLabel())})
                                     : Tq(LexTexts::MenuUndo));
    Redo1->setText(m_edits.CanRedo() ? Tq(LexTexts::MenuRedoStep, {Qs(m_edits.RedoLabel())})
                                     : Tq(LexTexts::MenuRedo));
}

// The live counter of an LCD or panel row: "12/16", in red once the text is too long.
void TForm1::ShowWidth(std::optional<std::size_t> row, const QString& text) {
    // The room is counted in bytes of the destination code page, not in Qt characters, so the text
    // is converted first.
    const std::string bytes = m_doc.DestinationPage().FromUtf8(text.toStdString());
    // Only an editable row in range can have a room; TextRoom may also give none, and in both
    // cases the counter is cleared.
    const auto room =
        row && *row < m_doc.RowCount() && m_doc.Editable(*row) ? TextRoom(m_doc, *row, bytes) : std::nullopt;
    if (!room) {
        WidthLabel->clear();
        return;
    }
    // Only strictly more bytes is too long: 16 of 16 fits, 17 of 16 turns red.
    const bool over = bytes.size() > *room;
    WidthLabel->setText(Tq(LexTexts::WidthText,
                           {QString::number(qulonglong(bytes.size())), QString::number(qulonglong(*room))}));
    WidthLabel->setStyleSheet(over ? "color: red; font-weight: bold" : QString());
    WidthLabel->setToolTip(over ? Tq(LexTexts::WidthTooLong) : QString());
}

void TForm1::AfterEdit(const std::vector<std::size_t>& rows, bool move) {
    m_model->RowsChanged(rows);
    UpdateUndoActions();
    UpdateStatus();
    // Moves to the smallest changed row, the topmost one, when asked.
    if (move && !rows.empty())
        MoveTo(*std::min_element(rows.begin(), rows.end()));
}

void TForm1::ApplyStep(const std::string& label, std::vector<RowChange> changes) {
    // Apply gives back the rows it changed; the cursor stays where it is.
    AfterEdit(m_edits.Apply(label, std::move(changes)), false);
}

void TForm1::Undo() {
    StringGrid1->FinishEditing();
    // Read before undoing, since afterwards the undo label names the step before this one.
    const std::string label = m_edits.UndoLabel();
    const auto rows = m_edits.Undo();
    AfterEdit(rows, true);
    // No changed rows means nothing was undone, so no notice is told.
    if (!rows.empty())
        Tell(Tq(LexTexts::Undone, {Qs(label)}));
}

void TForm1::Redo() {
    StringGrid1->FinishEditing();
    const std::string label = m_edits.RedoLabel();
    const auto rows = m_edits.Redo();
    AfterEdit(rows, true);
    if (!rows.empty())
        Tell(Tq(LexTexts::Redone, {Qs(label)}));
}

bool TForm1::NextUntranslated() {
    StringGrid1->FinishEditing();
    // The :: qualifier calls the free function, not this member; true searches forward, and
    // PreviousUntranslated passes false to search backward.
    const auto found = ::NextUntranslated(m_doc, CurrentRow(), true);
    if (found)
        MoveTo(*found);
    else
        Tell(Tq(LexTexts::NoUntranslatedAfter));
    return found.has_value();
}

bool TForm1::PreviousUntranslated() {
    StringGrid1->FinishEditing();
    const auto found = ::NextUntranslated(m_doc, CurrentRow(), false);
    if (found)
        MoveTo(*found);
    else
        Tell(Tq(LexTexts::NoUntranslatedBefore));
    return found.has_value();
}

void TForm1::Find() {
    // Works on a copy so a cancelled dialog leaves the last search as it was.
    SearchOptions options = m_search;
    if (!m_prompts.AskFind(options))
        return;
    m_search = options;
    SearchAgain();
}

bool TForm1::SearchAgain() {
    StringGrid1->FinishEditing();
    // A non-empty problem means the options cannot be searched; it is shown as a warning and the
    // cursor stays.
    if (const std::string problem = SearchProblem(m_search); !problem.empty()) {
        m_prompts.ShowMessage(Qs(problem), EditorPrompts::Kind::Warning);
        return false;
    }
    // The search starts from the current row and may wrap past the document's end or start;
    // Wrapped tells that it did.
    const FoundRow found = FindRowWrapping(m_doc, CurrentRow(), m_search);
    if (!found.Row) {
        QApplication::beep();
        // When the only match is the current row itself, a status notice replaces the dialog.
        if (const auto current = CurrentRow(); current && RowMatches(m_doc, *current, m_search)) {
            Tell(Tq(LexTexts::FindOnlyThisRow));
            return false;
        }
        // Shows the pattern when one is set, else the plain text converted from the origin code
        // page; an empty text gives the half-row message instead.
        const QString text =
            m_search.Pattern.empty() ? Qs(m_doc.OriginPage().ToUtf8(m_search.Text)) : Qs(m_search.Pattern);
        m_prompts.ShowMessage(text.isEmpty() ? Tq(LexTexts::FindNoHalfRow)
                                             : Tq(LexTexts::FindNotFound, {text}),
                              EditorPrompts::Kind::Information);
        return false;
    }
    MoveTo(*found.Row);
    if (found.Wrapped)
        Tell(Tq(m_search.Forward ? LexTexts::FindWrappedToStart : LexTexts::FindWrappedToEnd));
    return true;
}

void TForm1::Replace() {
    StringGrid1->FinishEditing();
    // Replace keeps its own options and replacement apart from Find's, so each dialog remembers
    // its own entries.
    SearchOptions options = m_replaceOptions;
    QString replacement = m_replacement;
    const auto choice = m_prompts.AskReplace(options, replacement);
    if (choice == EditorPrompts::ReplaceChoice::Cancel)
        return;
    m_replaceOptions = options;
    m_replacement = replacement;
    // FromUtf8Exact gives nothing when a character has no byte in the destination code page; then
    // nothing is replaced and the unfit characters are named.
    const auto bytes = m_doc.DestinationPage().FromUtf8Exact(replacement.toStdString());
    if (!bytes) {
        m_prompts.ShowMessage(Tq(LexTexts::NothingReplacedCodePage,
                                 {Qs(m_doc.DestinationPage().Name()),
                                  Qs(m_doc.DestinationPage().Unfit(replacement.toStdString()))}),
                              EditorPrompts::Kind::Warning);
        return;
    }
    const bool all = choice == EditorPrompts::ReplaceChoice::ReplaceAll;
    // Replace goes on from the row after the current one, as Find does.
    const auto current = CurrentRow();
    // Forward starts after the current row and backward before it: from row 5, 6 or 4; at row 0
    // going backward, or with no current row, the start is left to PlanReplace.
    const auto from = !current          ? std::nullopt
                      : options.Forward ? std::optional(*current + 1)
                      : *current == 0   ? std::nullopt
                                        : std::optional(*current - 1);
    ReplacePlan plan = PlanReplace(m_doc, options, *bytes, from, all);
    if (plan.Changes.empty()) {
        Tell(Tq(LexTexts::ReplaceNotFound));
        if (all)
            m_prompts.ShowMessage(Tq(LexTexts::NothingReplaced), EditorPrompts::Kind::Information);
        return;
    }
    // Both are taken before Changes is moved into the history.
    const std::size_t count = plan.Changes.size();
    const auto row = plan.Row;
    // Every replacement of one command forms a single undo step.
    AfterEdit(
        m_edits.Apply(Lx(all ? LexTexts::StepReplaceAll : LexTexts::StepReplace), std::move(plan.Changes)),
        false);
    // The plan's row, not the first changed row, is where the cursor goes.
    if (row)
        MoveTo(*row);
    // Only Replace All reports a count; a single replace just moves to the row.
    if (all)
        m_prompts.ShowMessage(Tq(LexTexts::ReplacedIn, {Rows(count)}), EditorPrompts::Kind::Information);
}

void TForm1::CopyExisting() {
    StringGrid1->FinishEditing();
    CopyPlan plan;
    {
        // The hourglass lasts only while planning, so it is gone before the message box.
        Hourglass hourglass;
        plan = PlanCopyExistingStrings(m_doc);
    }
    const std::size_t filled = plan.Changes.size();
    ApplyStep(Lx(LexTexts::StepCopyExisting), std::move(plan.Changes));
    // Unsaved work is also counted by the edit history; the flag is set only when a row was
    // filled.
    if (filled > 0)
        m_modified = true;
    m_prompts.ShowMessage(Tq(LexTexts::CopyExistingDone, {Rows(filled), Rows(plan.Unmatched)}),
                          EditorPrompts::Kind::Information);
}

void TForm1::Auto() {
    const std::string name = TrimSpaces(m_doc.DestinationLanguage());
    // The trimmed destination name becomes a file name, so it must pass IsSafeLanguageName first.
    if (!IsSafeLanguageName(name)) {
        m_prompts.ShowMessage(Tq(LexTexts::AutoNeedsDestination), EditorPrompts::Kind::Information);
        return;
    }
    const std::string fileName = name + ".txt";
    // Auto reads "<language>.txt" from the language folders' root.
    const std::string path = JoinNative(m_folders.Root(), fileName);
    if (!FileExists(path)) {
        m_prompts.ShowMessage(Tq(LexTexts::AutoNoFile, {Qs(path)}), EditorPrompts::Kind::Information);
        return;
    }
    std::string error;
    const auto bytes = ReadFileBytes(path, &error);
    // A read failure becomes a text with ok false and the read error, so one branch reports read
    // and decode errors alike.
    const LanguageFileText text = bytes ? DecodeLanguageFile(*bytes, m_doc.DestinationPage(), fileName)
                                        : LanguageFileText{false, {}, {}, error};
    if (!text.ok) {
        m_prompts.ShowMessage(QString::fromStdString(text.Error), EditorPrompts::Kind::Warning);
        return;
    }
    // Editing is finished only once the file has been read and decoded, just before planning.
    StringGrid1->FinishEditing();
    AutoResult result = PlanAutoFill(m_doc, SplitLines(text.Text));
    const std::size_t filled = result.Changes.size();
    ApplyStep(Lx(LexTexts::StepAuto), std::move(result.Changes));
    // The last number Auto met becomes the search text, so Search Again looks for it next.
    if (!result.LastNumber.empty())
        m_search.Text = result.LastNumber;
    if (result.LastFound)
        MoveTo(*result.LastFound);
    if (filled > 0)
        m_modified = true;
    QString report = Tq(LexTexts::AutoFilled, {Rows(filled), Qs(fileName)});
    // Sum of the three reasons: 3 already translated, 1 not fillable and 2 without a row give 6
    // passed over, listed as 3, 1 and 2.
    const std::size_t skipped = result.AlreadyTranslated + result.NotFillable + result.NoSuchRow;
    if (skipped > 0)
        report += " " + Tq(LexTexts::AutoPassedOver, {QString::number(qulonglong(skipped)),
                                                      QString::number(qulonglong(result.AlreadyTranslated)),
                                                      QString::number(qulonglong(result.NotFillable)),
                                                      QString::number(qulonglong(result.NoSuchRow))});
    if (!text.Notice.empty())
        report += "\n" + QString::fromStdString(text.Notice);
    m_prompts.ShowMessage(report, EditorPrompts::Kind::Information);
}

void TForm1::HelpContents() {
    // Outside master mode Help opens the manual; in master mode it writes the missing-text report.
    if (!m_masterMode) {
        m_prompts.ShowManual(QString::fromStdString(m_helpFile));
        return;
    }
    StringGrid1->FinishEditing();
    const MissingTextReportResult result = WriteMissingTextReport(m_doc, m_folders.Root());
    // Checked in order: an error, then a written report's path, then no missing texts, else texts
    // were missing but no report path came back.
    if (!result.Error.empty())
        m_prompts.ShowMessage(Tq(LexTexts::ReportNotWritten, {Qs(result.Error)}),
                              EditorPrompts::Kind::Warning);
    else if (!result.Path.empty())
        m_prompts.ShowMessage(
            Tq(LexTexts::ReportWritten, {QString::number(qulonglong(result.Texts)), Qs(result.Path)}),
            EditorPrompts::Kind::Information);
    else if (result.Texts == 0)
        m_prompts.ShowMessage(Tq(LexTexts::ReportNothingMissing), EditorPrompts::Kind::Information);
    else
        m_prompts.ShowMessage(Tq(LexTexts::ReportNeedsDestination), EditorPrompts::Kind::Information);
}

void TForm1::About() {
    std::string logo;
    // A logo needs accepted branding with a logo name, found as BITMAP/<logo>.BMP under Root.
    if (m_branding.Accepted && !m_branding.Texts.Logo.empty()) {
        const std::string relative = JoinNative("BITMAP", m_branding.Texts.Logo + ".BMP");
        if (FileExists(JoinNative(m_env.Root, relative)))
            logo = m_env.Root == "." ? relative : JoinNative(m_env.Root, relative);
    }
    m_prompts.ShowAbout(ApplicationTitle(m_env.ProgramPath), logo, m_branding.Texts.Firm);
}

void TForm1::ShowRowPanel() {
    const auto row = CurrentRow();
    if (!row || *row >= m_doc.RowCount()) {
        // No current row: the panel is emptied and not editable.
        Panel->Show({}, {}, {}, false);
        return;
    }
    const RowState state = ClassifyRow(m_doc, *row);
    const Review review = m_doc.ReviewOf(*row);
    // Untranslated wins over any review mark; a translated row shows its review state.
    const int stateText = !state.Translated               ? LexTexts::StateUntranslated
                          : review == Review::Reviewed    ? LexTexts::StateReviewed
                          : review == Review::NeedsReview ? LexTexts::StateNeedsReview
                                                          : LexTexts::StateTranslated;
    std::vector<Suggestion> suggestions;
    // Only editable rows get suggestions, looked up by the origin text in UTF-8.
    if (m_doc.Editable(*row))
        suggestions = m_memory.Suggest(m_doc.OriginPage().ToUtf8(m_doc.Row(*row).Origin));
    // A row's own text is no suggestion for itself.
    const std::string own = m_doc.DestinationPage().ToUtf8(m_doc.Row(*row).Destination);
    std::erase_if(suggestions, [&](const Suggestion& s) { return s.Text == own; });
    // Rows not counted show no state text.
    Panel->Show(suggestions, state.Counted ? Tq(stateText) : QString(), Qs(m_doc.CommentOf(*row)),
                m_doc.Editable(*row));
}

void TForm1::TakeSuggestion(int n) {
    StringGrid1->FinishEditing();
    const auto row = CurrentRow();
    // n is checked against the list ShowRowPanel last put in the panel for the current row.
    if (!row || n < 0 || std::size_t(n) >= Panel->Suggestions().size() || !m_doc.Editable(*row))
        return;
    const auto text = m_doc.DestinationPage().FromUtf8Exact(Panel->Suggestions()[std::size_t(n)].Text);
    if (!text) {
        Tell(Tq(LexTexts::CharactersLeftOut,
                {Qs(m_doc.DestinationPage().Unfit(Panel->Suggestions()[std::size_t(n)].Text)),
                 Qs(m_doc.DestinationPage().Name())}));
        return;
    }
    // Each suggestion taken is its own undo step, labelled with the row's 1-based number.
    ApplyStep(Lx(LexTexts::StepSuggestion, {Num(*row + 1)}), {{*row, {}, *text}});
    m_modified = true;
    // Refreshing the panel drops the taken text, which now equals the row's own text.
    ShowRowPanel();
}

void TForm1::DoneAndNext() {
    StringGrid1->FinishEditing();
    const auto row = CurrentRow();
    // Only a translated row not yet reviewed is marked; the mark goes on the document directly,
    // outside m_edits, so m_notesModified records it.
    if (row && ClassifyRow(m_doc, *row).Translated && m_doc.ReviewOf(*row) != Review::Reviewed) {
        m_doc.SetReview(*row, Review::Reviewed);
        m_notesModified = true;
        m_model->RowsChanged({*row});
    }
    // The panel is refreshed whether or not a next row is found.
    if (const auto next = NextToDo(m_doc, row))
        MoveTo(*next);
    else
        Tell(Tq(LexTexts::NoMoreToDo));
    ShowRowPanel();
}

void TForm1::Pretranslate() {
    StringGrid1->FinishEditing();
    std::vector<RowChange> changes = PlanPretranslate(m_doc, m_memory);
    const std::size_t filled = changes.size();
    // Rows are gathered before the changes are moved into the history.
    std::vector<std::size_t> rows;
    for (const auto& change : changes)
        rows.push_back(change.Row);
    ApplyStep(Lx(LexTexts::StepPretranslate), std::move(changes));
    // The marks are set after the step is applied, directly on the document.
    for (std::size_t row : rows)
        m_doc.SetReview(row, Review::NeedsReview);
    // Both flags are set since texts and review marks both changed.
    if (filled > 0) {
        m_modified = true;
        m_notesModified = true;
    }
    m_prompts.ShowMessage(Tq(LexTexts::PretranslateDone, {Rows(filled), Qs(m_doc.DestinationLanguage())}),
                          EditorPrompts::Kind::Information);
    ShowRowPanel();
}
