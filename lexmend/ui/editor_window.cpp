/*
 * The main editor window: a grid of rows over the language document, with a dock panel, menus and
 * a status bar. The constructor reads settings and branding, builds the model, delegate and
 * watchers, and connects them. Opening a language, saving, restoring and reloading all end in
 * AfterLoad, which resets undo and memory and refreshes the model. m_modified and m_notesModified
 * decide whether closing or opening asks about saving. A file watcher with a short delay notices
 * outside changes to the open files and offers to reload while keeping the user's edits.
 */
#include "lexmend/ui/editor_window.h"

#include "common/files.h"
#include "common/plain_files.h"
#include "common/text.h"
#include "lexmend/display_checks.h"
#include "lexmend/row_identity.h"
#include "lexmend/safe_name.h"
#include "lexmend/session.h"
#include "lexmend/ui/cell_delegate.h"
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/hourglass.h"
#include "lexmend/ui/row_panel.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"
#include "lexmend/ui/ui_texts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// Column widths, by column index, as laid out for an 800-pixel-wide screen. ApplyGridSizes scales
// them to the actual screen.
constexpr int kDesignWidths[] = {64, 332, 367};
constexpr int kDesignScreenWidth = 800;
// Text smaller than this is hard to read on today's screens, whatever the design said.
constexpr int kSmallestFontPixels = 13;
// Messages beyond these many go into one line that counts them, so the box stays on screen.
constexpr std::size_t kMessagesShown = 15;

// One row filter with its caption text number and key. The same list feeds both the View menu and
// the status bar's box, so the two always offer the same filters.
struct FilterChoice {
    RowFilter filter;
    int caption;
    const char* shortcut;
};
constexpr FilterChoice kFilters[] = {
    {RowFilter::All, LexTexts::FilterAll, "Ctrl+1"},
    {RowFilter::Untranslated, LexTexts::FilterUntranslated, "Ctrl+2"},
    {RowFilter::TooLong, LexTexts::FilterTooLong, "Ctrl+3"},
    {RowFilter::Checks, LexTexts::FilterChecks, "Ctrl+4"},
    {RowFilter::NotReviewed, LexTexts::FilterNotReviewed, "Ctrl+5"},
    {RowFilter::Reviewed, LexTexts::FilterReviewed, "Ctrl+6"},
};

// Joins the messages with blank lines between them. For example, 20 messages show the first 15 and
// then one line with the count 5.
QString Summary(const std::vector<std::string>& messages) {
    QStringList lines;
    for (std::size_t i = 0; i < messages.size() && i < kMessagesShown; ++i)
        lines << QString::fromStdString(messages[i]);
    if (messages.size() > kMessagesShown)
        lines << Tq(LexTexts::AndMoreMessages,
                    {QString::number(qulonglong(messages.size() - kMessagesShown))});
    return lines.join("\n\n");
}
} // namespace

// Uses the given prompts when there are any. Otherwise it makes and owns dialog prompts parented
// to the window, and m_prompts refers to whichever is used. The language root falls back to the
// main root when none is set.
TForm1::TForm1(EditorEnvironment environment, EditorPrompts* prompts, QWidget* parent)
    : QMainWindow(parent), m_env(std::move(environment)),
      m_ownPrompts(prompts ? nullptr : std::make_unique<DialogPrompts>(this)),
      m_prompts(prompts ? *prompts : *m_ownPrompts),
      m_folders(m_env.LanguageRoot.empty() ? m_env.Root : m_env.LanguageRoot, m_env.ShippedLanguageRoot),
      m_edits(m_doc) {
    Hourglass hourglass;
    setObjectName("TForm1");
    setWindowTitle(Tq(LexTexts::WindowCaption));
    resize(808, 580);
    QFont font("Arial");
    // Arial at the application font's pixel size, but never below 13 pixels.
    font.setPixelSize(std::max(kSmallestFontPixels, QFontInfo(QApplication::font()).pixelSize()));
    setFont(font);

    // Settings passed in the environment take the place of reading the ini file under the root.
    m_settings = m_env.Settings ? *m_env.Settings : ReadLexmendSettings(JoinNative(m_env.Root, kLexmendIni));
    m_masterMode = MasterModeOn(m_settings.Master, ReadMasterDigest(m_env.InstallationIni));
    m_helpFile = ChooseHelpFile(m_settings, m_env.HelpDir);
    m_branding = LoadBranding(JoinNative(m_env.Root, kBrandingFile));
    m_products = BuildProductList(m_branding.DeviceTypeNames, [this](std::string_view file) {
        return ProgramInstalled(m_env.ProgramsDir.empty() ? m_env.Root : m_env.ProgramsDir, file);
    });
    if (m_ownPrompts)
        m_ownPrompts->SetProducts(m_products);

    StringGrid1 = new TStringAlignGrid(this);
    StringGrid1->setAccessibleName(Tq(LexTexts::GridName));
    m_model = new RowTableModel(m_doc, m_edits, m_branding.DeviceTypeNames, this);
    StringGrid1->setModel(m_model);
    auto* delegate = new CellDelegate(m_doc, StringGrid1);
    StringGrid1->setItemDelegate(delegate);
    setCentralWidget(StringGrid1);
    ApplyGridSizes();

    // Any click on a destination cell sets the modified flag, even before the text changes.
    connect(StringGrid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == RowTableModel::DestinationColumn)
            m_modified = true;
    });
    connect(m_model, &RowTableModel::DestinationEdited, this, [this] {
        UpdateStatus();
        UpdateUndoActions();
    });
    connect(m_model, &RowTableModel::TextRefused, this, [this](const QString& characters) {
        m_prompts.ShowMessage(Tq(LexTexts::TextNotTaken, {Qs(m_doc.DestinationPage().Name()), characters}),
                              EditorPrompts::Kind::Warning);
    });
    connect(delegate, &CellDelegate::EditingText, this,
            [this](qulonglong row, const QString& text) { ShowWidth(std::size_t(row), text); });
    connect(delegate, &CellDelegate::CharactersRefused, this, [this](const QString& characters) {
        QApplication::beep();
        Tell(Tq(LexTexts::CharactersLeftOut, {characters, Qs(m_doc.DestinationPage().Name())}));
    });
    // Moving the current cell refreshes the width counter with the new row's stored destination
    // text, which is empty when no row is current. It also refreshes the status and the row panel.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const auto row = CurrentRow();
        ShowWidth(row,
                  row ? QString::fromStdString(m_doc.DestinationPage().ToUtf8(m_doc.Row(*row).Destination))
                      : QString());
        UpdateStatus();
        ShowRowPanel();
    });

    // Another program writing the files while they are open is noticed early; a moment's
    // wait lets a program that writes a file in several steps finish first.
    m_watcher = new QFileSystemWatcher(this);
    // Single shot, restarted by each change, so a burst of changes leads to one check 400 ms after
    // the last of them.
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(400);
    connect(settle, &QTimer::timeout, this, &TForm1::CheckFilesOnDisk);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, settle, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::fileChanged, settle, qOverload<>(&QTimer::start));

    Panel = new RowPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, Panel);
    connect(Panel, &RowPanel::SuggestionChosen, this, &TForm1::TakeSuggestion);
    // Comments go straight into the document for the current row and mark the notes as modified.
    // With no current row, the edit is dropped.
    connect(Panel, &RowPanel::CommentEdited, this, [this](const QString& text) {
        if (const auto row = CurrentRow()) {
            m_doc.SetComment(*row, text.toStdString());
            m_notesModified = true;
        }
    });

    BuildMenus();
    BuildHighlightMenus();
    BuildStatusBar();
    UpdateUndoActions();
    UpdateStatus();
}

TForm1::~TForm1() {
    // The grid, its open editor and its model read the document: they go while it is
    // still there, not after it with the window's other children.
    delete StringGrid1;
    delete m_model;
}

// Scales the design widths by screen width over 800. For example, a 1600-pixel screen gives a
// factor of 2.0 and widths of 128, 664 and 734. With no screen known, the design widths are used.
void TForm1::ApplyGridSizes() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : kDesignScreenWidth;
    const double scale = screenWidth == kDesignScreenWidth ? 1.0 : double(screenWidth) / kDesignScreenWidth;
    for (int column = 0; column < RowTableModel::ColumnCount; ++column)
        StringGrid1->setColumnWidth(column, int(std::lround(kDesignWidths[column] * scale)));
    // The row follows the text, not the screen's width: a wide screen does not make
    // the letters larger, only the rows emptier.
    StringGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 8);
}

// Sizes the number column to the widest row number plus 12 pixels. An empty document is sized as
// if it had one row, so the column never collapses.
void TForm1::FitNumberColumn() {
    const QString widest = QString::number(qulonglong(std::max<std::size_t>(m_doc.RowCount(), 1)));
    StringGrid1->setColumnWidth(RowTableModel::NumberColumn,
                                StringGrid1->fontMetrics().horizontalAdvance(widest) + 12);
}

void TForm1::BuildMenus() {
    // A null menu puts the action directly on the menu bar, as with Auto1. Every action gets an
    // object name and a handler on triggered.
    auto action = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = menuBar()->addMenu(Tq(LexTexts::MenuFile));
    OpenOrigin1 = action(file, "OpenOrigin1", Tq(LexTexts::MenuOpenOrigin), &TForm1::OpenOrigin);
    OpenDestination1 =
        action(file, "OpenDestination1", Tq(LexTexts::MenuOpenDestination), &TForm1::OpenDestination);
    Salva1 = action(file, "Salva1", Tq(LexTexts::MenuSave), [this] { Save(); });
    Salva1->setShortcut(QKeySequence::Save);
    SalvaConNome1 = action(file, "SalvaConNome1", Tq(LexTexts::MenuSaveAs), [this] { SaveAs(); });
    Esci1 = action(file, "Esci1", Tq(LexTexts::MenuExit), &TForm1::Exit);
    // Destination and save stay disabled until an origin is opened.
    for (QAction* a : {OpenDestination1, Salva1, SalvaConNome1})
        a->setEnabled(false);

    QMenu* edit = menuBar()->addMenu(Tq(LexTexts::MenuEdit));
    Undo1 = action(edit, "Undo1", Tq(LexTexts::MenuUndo), &TForm1::Undo);
    Undo1->setShortcut(QKeySequence("Ctrl+Z"));
    Redo1 = action(edit, "Redo1", Tq(LexTexts::MenuRedo), &TForm1::Redo);
    Redo1->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    edit->addSeparator();
    DoneAndNext1 = action(edit, "DoneAndNext1", Tq(LexTexts::MenuDoneAndNext), &TForm1::DoneAndNext);
    DoneAndNext1->setShortcuts({QKeySequence("Ctrl+Return"), QKeySequence("Ctrl+Enter")});
    // Nine actions, Alt+1 to Alt+9, take suggestions 0 to 8. All are added to the window itself,
    // so the keys work even though only the first one is visible in the menu.
    for (int n = 0; n < 9; ++n) {
        QAction* take =
            action(edit, "TakeSuggestion", Tq(LexTexts::MenuTakeSuggestion, {QString::number(n + 1)}),
                   [this, n] { TakeSuggestion(n); });
        take->setShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + n)));
        take->setVisible(n == 0); // one in the menu is enough to show the keys
        addAction(take);
    }

    QMenu* search = menuBar()->addMenu(Tq(LexTexts::MenuSearch));
    Find1 = action(search, "Find1", Tq(LexTexts::MenuFind), &TForm1::Find);
    Find1->setShortcut(QKeySequence("Ctrl+F"));
    SearchAgain1 = action(search, "SearchAgain1", Tq(LexTexts::MenuSearchAgain), [this] { SearchAgain(); });
    SearchAgain1->setShortcut(QKeySequence(Qt::Key_F3));
    Replace1 = action(search, "Replace1", Tq(LexTexts::MenuReplace), &TForm1::Replace);
    Replace1->setShortcut(QKeySequence("Ctrl+H"));
    search->addSeparator();
    NextUntranslated1 = action(search, "NextUntranslated1", Tq(LexTexts::MenuNextUntranslated),
                               [this] { NextUntranslated(); });
    NextUntranslated1->setShortcut(QKeySequence("Ctrl+J"));
    PreviousUntranslated1 = action(search, "PreviousUntranslated1", Tq(LexTexts::MenuPreviousUntranslated),
                                   [this] { PreviousUntranslated(); });
    PreviousUntranslated1->setShortcut(QKeySequence("Ctrl+Shift+J"));
    search->addSeparator();
    Copyexistingstrings1 =
        action(search, "Copyexistingstrings1", Tq(LexTexts::MenuCopyExisting), &TForm1::CopyExisting);
    Pretranslate1 = action(search, "Pretranslate1", Tq(LexTexts::MenuPretranslate), &TForm1::Pretranslate);
    UnderlineLcdstrings1 = search->addMenu(Tq(LexTexts::MenuHighlight));
    UnderlineLcdstrings1->setObjectName("UnderlineLcdstrings1");

    BuildFilterMenu(menuBar()->addMenu(Tq(LexTexts::MenuView)));

    QMenu* help = menuBar()->addMenu(Tq(LexTexts::MenuHelp));
    Contents1 = action(help, "Contents1", Tq(LexTexts::MenuContents), &TForm1::HelpContents);
    Contents1->setShortcut(QKeySequence(Qt::Key_F1));
    About1 = action(help, "About1", Tq(LexTexts::MenuAbout), &TForm1::About);
    Auto1 = action(nullptr, "Auto1", Tq(LexTexts::MenuAuto), &TForm1::Auto);
}

// An exclusive group, so checking one filter unchecks the rest. All starts checked, and each
// action carries its filter as int data.
void TForm1::BuildFilterMenu(QMenu* view) {
    FilterActions = new QActionGroup(this);
    FilterActions->setExclusive(true);
    for (const FilterChoice& choice : kFilters) {
        QAction* a = view->addAction(Tq(choice.caption));
        a->setCheckable(true);
        a->setChecked(choice.filter == RowFilter::All);
        a->setShortcut(QKeySequence(choice.shortcut));
        a->setData(int(choice.filter));
        FilterActions->addAction(a);
        connect(a, &QAction::triggered, this, [this, filter = choice.filter] { SetFilter(filter); });
    }
}

void TForm1::BuildStatusBar() {
    CountsLabel = new QLabel(this);
    CountsLabel->setObjectName("CountsLabel");
    CountsLabel->setAccessibleName(Tq(LexTexts::CountsName));
    ContextLabel = new QLabel(this);
    ContextLabel->setObjectName("ContextLabel");
    ContextLabel->setAccessibleName(Tq(LexTexts::ContextName));
    // The counters and the filter keep their room; the row's context gives way.
    ContextLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    WidthLabel = new QLabel(this);
    WidthLabel->setObjectName("WidthLabel");
    WidthLabel->setAccessibleName(Tq(LexTexts::WidthName));
    FilterBox = new QComboBox(this);
    FilterBox->setObjectName("FilterBox");
    FilterBox->setAccessibleName(Tq(LexTexts::FilterName));
    for (const FilterChoice& choice : kFilters)
        FilterBox->addItem(Tq(choice.caption).remove('&'), int(choice.filter));
    auto* showLabel = new QLabel(Tq(LexTexts::FilterLabel), this);
    showLabel->setBuddy(FilterBox);
    connect(FilterBox, &QComboBox::activated, this,
            [this](int index) { SetFilter(RowFilter(FilterBox->itemData(index).toInt())); });
    // The context label alone is stretchable, with factor 1; the others are permanent widgets on
    // the right.
    statusBar()->addWidget(ContextLabel, 1);
    statusBar()->addPermanentWidget(WidthLabel);
    statusBar()->addPermanentWidget(CountsLabel);
    statusBar()->addPermanentWidget(showLabel);
    statusBar()->addPermanentWidget(FilterBox);
}

// Each highlight menu becomes a submenu: its caption is read as Windows-1252 and its items as
// Latin-1. Choosing an item marks rows, refreshes the whole model, and scrolls the first marked
// row to the top, unless nothing was marked or the row is out of range.
void TForm1::BuildHighlightMenus() {
    for (const HighlightMenu& menu : ::BuildHighlightMenus(m_branding.DeviceTypeNames, m_products)) {
        QMenu* sub = UnderlineLcdstrings1->addMenu(
            QString::fromStdString(CodePage::Windows1252().ToUtf8(menu.Caption)));
        for (const HighlightItem& item : menu.Items) {
            QAction* a =
                sub->addAction(QString::fromLatin1(item.Caption.data(), qsizetype(item.Caption.size())));
            connect(a, &QAction::triggered, this, [this, item] {
                const auto first = ApplyHighlight(m_doc, item);
                if (!first || *first >= m_doc.RowCount())
                    return;
                m_model->RangeChanged(0, m_doc.RowCount());
                if (const QModelIndex index = m_model->IndexOf(*first, 0); index.isValid())
                    StringGrid1->scrollTo(index, QAbstractItemView::PositionAtTop);
            });
        }
    }
    // An empty highlight menu is disabled rather than left empty and clickable.
    UnderlineLcdstrings1->setEnabled(!UnderlineLcdstrings1->isEmpty());
}

// One box for all of them: a folder that refuses every file would otherwise take one
// box per file to get through.
void TForm1::ShowMessages(const std::vector<std::string>& messages) {
    if (!messages.empty())
        m_prompts.ShowMessage(Summary(messages), EditorPrompts::Kind::Warning);
}

void TForm1::ShowNotices(const std::vector<std::string>& notices) {
    if (!notices.empty())
        m_prompts.ShowMessage(Summary(notices), EditorPrompts::Kind::Information);
}

void TForm1::Tell(const QString& text) {
    // Status messages vanish after 10 seconds.
    statusBar()->showMessage(text, 10000);
}

// True when the caller may throw away the current work. That is so when nothing is modified, when
// the user discards, or when a save fully writes the files. Cancel, a failed save, or a declined
// overwrite all return false.
bool TForm1::ConfirmDiscard() {
    if (!Modified())
        return true;
    const QString name = QString::fromStdString(m_doc.DestinationLanguage());
    switch (m_prompts.AskSaveChanges(name.isEmpty() ? Tq(LexTexts::AskSaveChanges)
                                                    : Tq(LexTexts::AskSaveChangesOf, {name}))) {
    case EditorPrompts::SaveChoice::Save:
        return Save() == SaveOutcome::Saved;
    case EditorPrompts::SaveChoice::Discard:
        return true;
    case EditorPrompts::SaveChoice::Cancel:
        return false;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Finishing the edit first lets Modified() see text that is still in the open editor.
    StringGrid1->FinishEditing();
    // A window already closed gets one more close event when the application quits.
    if (!isVisible() || m_closingAfterExit || ConfirmDiscard())
        event->accept();
    else
        event->ignore();
    // The flag covers only the close that Exit started; any later close event asks again.
    m_closingAfterExit = false;
}

// Runs after every load, and after a save that changed the code page. It clears undo and the notes
// flag, rebuilds memory, forgets earlier disk questions, watches the new files, reloads the model,
// and gives the dialogs the new code pages.
void TForm1::AfterLoad() {
    m_edits.Reset();
    m_notesModified = false;
    {
        Hourglass hourglass;
        FillMemory(m_memory, m_doc, m_folders);
    }
    m_diskAsked.clear();
    WatchFiles();
    m_model->Reload();
    m_model->HeadersChanged();
    if (m_ownPrompts)
        m_ownPrompts->SetCodePages(m_doc.OriginPage(), m_doc.DestinationPage());
    UpdateUndoActions();
    UpdateStatus();
}

// The language is chosen before the open edit is finished or saving is asked about, so cancelling
// the dialog leaves everything as it was.
void TForm1::OpenOrigin() {
    const auto choice = m_prompts.ChooseLanguage(true, m_folders.Languages());
    if (!choice)
        return;
    StringGrid1->FinishEditing();
    if (!ConfirmDiscard())
        return;
    std::vector<std::string> messages, notices;
    {
        Hourglass hourglass;
        messages = OpenOriginLanguage(m_doc, m_folders, choice->Language, choice->Products, &notices);
        m_lastProducts = choice->Products;
        AfterLoad();
        FitNumberColumn();
    }
    // Nothing of the user's is left to save: the destination column starts again empty.
    m_modified = false;
    for (QAction* a : {OpenDestination1, Salva1, SalvaConNome1})
        a->setEnabled(true);
    ShowMessages(messages);
    ShowNotices(notices);
}

void TForm1::OpenDestination() {
    const auto choice = m_prompts.ChooseLanguage(false, m_folders.Languages());
    if (!choice)
        return;
    StringGrid1->FinishEditing();
    if (!ConfirmDiscard())
        return;
    std::vector<std::string> messages, notices;
    {
        Hourglass hourglass;
        messages = OpenDestinationLanguage(m_doc, m_folders, choice->Language, &notices);
        AfterLoad();
    }
    m_modified = false;
    ShowMessages(messages);
    ShowNotices(notices);
}

// Saves under the current destination name, or asks for one when askName is set or no name exists.
// The trimmed name must pass both name checks. Saving over the origin asks its own question and
// skips the overwrite question.
TForm1::SaveOutcome TForm1::SaveUnder(bool askName) {
    StringGrid1->FinishEditing();
    QString name = QString::fromStdString(m_doc.DestinationLanguage());
    if (askName || name.isEmpty()) {
        const auto asked = m_prompts.AskNewName();
        if (!asked)
            return SaveOutcome::Cancelled;
        name = *asked;
    }
    const std::string language = TrimSpaces(name.toStdString());
    if (!IsSafeLanguageName(language)) {
        m_prompts.ShowMessage(Tq(LexTexts::InvalidName), EditorPrompts::Kind::Information);
        return SaveOutcome::Cancelled;
    }
    if (const std::string problem = NewLanguageNameProblem(m_folders, language); !problem.empty()) {
        m_prompts.ShowMessage(Tq(LexTexts::InvalidNameBecause, {Tq(LexTexts::InvalidName), Qs(problem)}),
                              EditorPrompts::Kind::Information);
        return SaveOutcome::Cancelled;
    }
    // Saving over the origin replaces the very texts the rows are translated from.
    if (const OriginLoss loss = OriginTextsLost(m_doc, language); loss.Replaced > 0) {
        if (!m_prompts.AskYesNo(Qs(DescribeOriginLoss(m_doc, loss)) + "\n\n" +
                                Tq(LexTexts::SaveOverOriginAnyway, {Qs(m_doc.OriginLanguage())})))
            return SaveOutcome::Cancelled;
        return WriteLanguage(language);
    }
    // Declining to overwrite an existing folder still adopts the name as the destination, and
    // reports NotWritten. ConfirmDiscard therefore treats it as not saved.
    if (m_folders.LanguageFolderExists(language) &&
        !m_prompts.AskYesNo(Tq(LexTexts::Overwrite, {Qs(language)}))) {
        m_doc.SetDestinationLanguage(language);
        m_model->HeadersChanged();
        // As the tool always did; edits not saved still count as such (Modified).
        m_modified = false;
        return SaveOutcome::NotWritten;
    }
    return WriteLanguage(language);
}

// Before writing, the files involved are compared with what is on disk. Reload brings them back
// keeping the user's edits, and both Reload and Cancel count as a cancelled save. Only a save with
// no problems clears the modified flags and marks the undo history clean.
TForm1::SaveOutcome TForm1::WriteLanguage(const std::string& language) {
    if (const auto changed = m_doc.FilesChangedOnDisk(m_folders, language); !changed.empty()) {
        switch (m_prompts.AskChangedOnDisk(
            Tq(LexTexts::ChangedBeforeSave, {ChangedFilesText(changed), "\n\n"}))) {
        case EditorPrompts::DiskChoice::Reload:
            ReloadKeepingEdits();
            return SaveOutcome::Cancelled;
        case EditorPrompts::DiskChoice::Cancel:
            return SaveOutcome::Cancelled;
        case EditorPrompts::DiskChoice::Overwrite:
            break;
        }
    }
    std::vector<std::string> problems, notices;
    const CodePage* page = &m_doc.DestinationPage();
    {
        Hourglass hourglass;
        problems = SaveLanguage(m_doc, m_folders, language, &notices);
    }
    // The code page is compared by address, before and after the save.
    if (page != &m_doc.DestinationPage()) {
        // The texts moved into the saved language's code page: the old steps no longer fit them.
        AfterLoad();
    }
    m_model->HeadersChanged();
    // A save that failed keeps the flag, so Exit does not throw the texts away.
    const SaveOutcome outcome = problems.empty() ? SaveOutcome::Saved : SaveOutcome::Failed;
    if (outcome == SaveOutcome::Saved) {
        m_modified = false;
        m_notesModified = false;
        m_edits.MarkClean();
    }
    UpdateStatus();
    // The saved language's files may be new or replaced, so they are watched anew.
    WatchFiles();
    ShowMessages(problems);
    ShowNotices(notices);
    return outcome;
}

QString TForm1::ChangedFilesText(const std::vector<std::string>& files) const {
    QString text;
    for (const auto& file : files)
        text += "\n" + Qs(file);
    return text;
}

// Watches the origin and read-destination folders, plus every existing origin and destination file
// of the document. The list is rebuilt from scratch and duplicates are removed before it is added.
void TForm1::WatchFiles() {
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    QStringList paths;
    for (const std::string& language : {m_doc.OriginLanguage(), m_doc.ReadDestination()})
        if (!language.empty() && DirectoryExists(m_folders.FolderOf(language)))
            paths << Qs(m_folders.FolderOf(language));
    for (std::size_t k = 0; k < m_doc.Files().size(); ++k) {
        for (const std::string& path :
             {m_folders.ReadPath(m_doc.OriginLanguage(), m_doc.Files()[k].Name),
              m_doc.ReadDestination().empty()
                  ? std::string()
                  : m_folders.ReadPath(m_doc.ReadDestination(),
                                       m_doc.DestinationFileName(k, m_doc.ReadDestination()))})
            if (!path.empty() && FileExists(path))
                paths << Qs(path);
    }
    paths.removeDuplicates();
    if (!paths.isEmpty())
        m_watcher->addPaths(paths);
}

void TForm1::CheckFilesOnDisk() {
    if (m_doc.Files().empty())
        return;
    const auto changed = m_doc.FilesChangedOnDisk(m_folders, m_doc.ReadDestination());
    // Asks only when the changed files differ from the last set asked about. Each entry pairs a
    // path with the hash of its bytes, or 0 when the file cannot be read, so unchanged files after
    // a refused reload are not asked about again.
    WatchFiles(); // a file replaced by another is watched anew
    // Asked once per state of the files: a later change asks again.
    std::vector<std::string> state;
    for (const auto& path : changed) {
        const auto bytes = ReadRegularFileBytes(path);
        state.push_back(path + "\n" + std::to_string(bytes ? StampOf(path, *bytes).Hash : 0));
    }
    if (changed.empty() || state == m_diskAsked)
        return;
    m_diskAsked = state;
    if (m_prompts.AskYesNo(Tq(LexTexts::ChangedWhileOpen, {ChangedFilesText(changed), "\n\n"})))
        ReloadKeepingEdits();
}

void TForm1::ReloadKeepingEdits() {
    StringGrid1->FinishEditing();
    // The touched rows' texts are taken before the reload replaces the document, and are put back
    // afterwards as one undo step named for kept edits.
    const std::vector<KeptText> kept = KeepTexts(m_doc, m_edits.TouchedRows());
    const std::string origin = m_doc.OriginLanguage(), destination = m_doc.ReadDestination();
    std::vector<std::string> messages, notices;
    {
        Hourglass hourglass;
        messages = OpenOriginLanguage(m_doc, m_folders, origin, m_lastProducts, &notices);
        if (!destination.empty()) {
            const auto more = OpenDestinationLanguage(m_doc, m_folders, destination, &notices);
            messages.insert(messages.end(), more.begin(), more.end());
        }
        AfterLoad();
        FitNumberColumn();
    }
    std::vector<RowChange> changes = ChangesFor(m_doc, kept);
    const std::size_t count = changes.size();
    ApplyStep(Lx(LexTexts::StepKeptEdits), std::move(changes));
    // Modified only if some kept text differed from what was reloaded.
    m_modified = count > 0;
    Tell(Tq(LexTexts::ReloadedKeepingEdits, {QString::number(qulonglong(count))}));
    ShowMessages(messages);
    ShowNotices(notices);
}

TForm1::SaveOutcome TForm1::Save() {
    return SaveUnder(false);
}

TForm1::SaveOutcome TForm1::SaveAs() {
    return SaveUnder(true);
}

// Runs only when a shipped language root exists and the working language folder does not. A yes
// answer keeps the working folders as they are.
void TForm1::OfferWorkingCopy() {
    if (m_env.ShippedLanguageRoot.empty() || DirectoryExists(m_folders.LanguageDir()))
        return;
    const LanguageFolders shipped(m_env.ShippedLanguageRoot);
    if (m_prompts.AskYesNo(
            Tq(LexTexts::OfferWorkingCopy, {Qs(shipped.LanguageDir()), Qs(m_folders.LanguageDir())})))
        return;
    // Declined: the installed languages are shown as they are, and a save says why it fails.
    m_folders = shipped;
}

// With unsaved work, Exit saves first and stays open when the save is cancelled or fails. After a
// declined overwrite the flag stays false, so closeEvent asks about the unsaved edits once more.
void TForm1::Exit() {
    if (Modified()) {
        const SaveOutcome outcome = Save();
        if (outcome == SaveOutcome::Cancelled || outcome == SaveOutcome::Failed)
            return;
        // Answered No to "Overwrite?": the window closes as it always did, but
        // unsaved edits are asked about once more.
        m_closingAfterExit = outcome == SaveOutcome::Saved;
    } else {
        m_closingAfterExit = true;
    }
    close();
}
