#include "lexmend/ui/editor_window.h"

#include "common/cp1252.h"
#include "common/files.h"
#include "common/text.h"
#include "lexmend/display_checks.h"
#include "lexmend/master_report.h"
#include "lexmend/safe_name.h"
#include "lexmend/session.h"
#include "lexmend/ui/cell_delegate.h"
#include "lexmend/ui/editor_prompts.h"
#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/string_grid.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>

#include <cmath>

namespace {
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

constexpr int kDesignWidths[] = {64, 332, 367};
constexpr int kDesignRowHeight = 18;
constexpr int kDesignScreenWidth = 800;

// The program's file name without folder and extension, capitalised: "LEXMEND.EXE" and
// "lexmend" both give "Lexmend".
std::string ApplicationTitle(const std::string& programPath) {
    const QString base = QFileInfo(QString::fromStdString(programPath)).completeBaseName();
    return (base.left(1).toUpper() + base.mid(1).toLower()).toStdString();
}
} // namespace

TForm1::TForm1(EditorEnvironment environment, EditorPrompts* prompts, QWidget* parent)
    : QMainWindow(parent), m_env(std::move(environment)),
      m_ownPrompts(prompts ? nullptr : std::make_unique<DialogPrompts>(this)),
      m_prompts(prompts ? *prompts : *m_ownPrompts), m_folders(m_env.Root) {
    Hourglass hourglass;
    setObjectName("TForm1");
    setWindowTitle("Lexmendor");
    resize(808, 580);
    QFont font("Arial");
    font.setPixelSize(13);
    setFont(font);

    m_settings = ReadLexmendSettings(JoinNative(m_env.Root, kLexmendIni));
    m_masterMode = MasterModeOn(m_settings.Master, ReadMasterDigest(m_env.InstallationIni));
    m_helpFile = ChooseHelpFile(m_settings, m_env.HelpDir);
    m_branding = LoadBranding(JoinNative(m_env.Root, kBrandingFile));
    m_products = BuildProductList(m_branding.DeviceTypeNames, [this](std::string_view file) {
        return ProgramInstalled(m_env.ProgramsDir.empty() ? m_env.Root : m_env.ProgramsDir, file);
    });
    if (m_ownPrompts)
        m_ownPrompts->SetProducts(m_products);

    StringGrid1 = new TStringAlignGrid(this);
    m_model = new RowTableModel(m_doc, m_branding.DeviceTypeNames, this);
    StringGrid1->setModel(m_model);
    StringGrid1->setItemDelegate(new CellDelegate(m_doc, StringGrid1));
    setCentralWidget(StringGrid1);
    ApplyGridSizes();

    connect(StringGrid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == RowTableModel::DestinationColumn)
            m_modified = true;
    });
    connect(m_model, &RowTableModel::DestinationEdited, this, [this] { m_modified = true; });

    BuildMenus();
    BuildHighlightMenus();
}

TForm1::~TForm1() = default;

void TForm1::ApplyGridSizes() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : kDesignScreenWidth;
    const double scale = screenWidth == kDesignScreenWidth ? 1.0 : double(screenWidth) / kDesignScreenWidth;
    for (int column = 0; column < RowTableModel::ColumnCount; ++column)
        StringGrid1->setColumnWidth(column, int(std::lround(kDesignWidths[column] * scale)));
    StringGrid1->verticalHeader()->setDefaultSectionSize(int(std::lround(kDesignRowHeight * scale)));
}

void TForm1::FitNumberColumn() {
    const QString widest = QString::number(qulonglong(std::max<std::size_t>(m_doc.RowCount(), 1)));
    StringGrid1->setColumnWidth(RowTableModel::NumberColumn,
                                StringGrid1->fontMetrics().horizontalAdvance(widest) + 12);
}

void TForm1::BuildMenus() {
    auto action = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = menuBar()->addMenu("File");
    OpenOrigin1 = action(file, "OpenOrigin1", "Open Origin", &TForm1::OpenOrigin);
    OpenDestination1 = action(file, "OpenDestination1", "Open Destination", &TForm1::OpenDestination);
    Salva1 = action(file, "Salva1", "Save", [this] { Save(); });
    SalvaConNome1 = action(file, "SalvaConNome1", "Save As..", [this] { SaveAs(); });
    Esci1 = action(file, "Esci1", "Exit", &TForm1::Exit);
    for (QAction* a : {OpenDestination1, Salva1, SalvaConNome1})
        a->setEnabled(false);

    QMenu* search = menuBar()->addMenu("Search");
    Find1 = action(search, "Find1", "Find", &TForm1::Find);
    Find1->setShortcut(QKeySequence("Ctrl+F"));
    SearchAgain1 = action(search, "SearchAgain1", "Search Again ", [this] { SearchAgain(); });
    SearchAgain1->setShortcut(QKeySequence(Qt::Key_F3));
    Copyexistingstrings1 =
        action(search, "Copyexistingstrings1", "Copy existing strings", &TForm1::CopyExisting);
    UnderlineLcdstrings1 = search->addMenu("HighLight Lcd strings");
    UnderlineLcdstrings1->setObjectName("UnderlineLcdstrings1");

    QMenu* help = menuBar()->addMenu("Help");
    Contents1 = action(help, "Contents1", "Contents", &TForm1::HelpContents);
    Contents1->setShortcut(QKeySequence(Qt::Key_F1));
    About1 = action(help, "About1", "About...", &TForm1::About);
    Auto1 = action(nullptr, "Auto1", "Auto", &TForm1::Auto);
}

void TForm1::BuildHighlightMenus() {
    for (const HighlightMenu& menu : ::BuildHighlightMenus(m_branding.DeviceTypeNames, m_products)) {
        QMenu* sub = UnderlineLcdstrings1->addMenu(QString::fromStdString(Cp1252ToUtf8(menu.Caption)));
        for (const HighlightItem& item : menu.Items) {
            QAction* a =
                sub->addAction(QString::fromLatin1(item.Caption.data(), qsizetype(item.Caption.size())));
            connect(a, &QAction::triggered, this, [this, item] {
                const auto first = ApplyHighlight(m_doc, item);
                if (!first || *first >= m_doc.RowCount())
                    return;
                m_model->RangeChanged(0, m_doc.RowCount());
                StringGrid1->scrollTo(m_model->index(int(*first), 0), QAbstractItemView::PositionAtTop);
            });
        }
    }
    UnderlineLcdstrings1->setEnabled(!UnderlineLcdstrings1->isEmpty());
}

void TForm1::ShowMessages(const std::vector<std::string>& messages) {
    for (const auto& message : messages)
        m_prompts.ShowMessage(QString::fromStdString(message), EditorPrompts::Kind::Warning);
}

std::optional<std::size_t> TForm1::CurrentRow() const {
    const QModelIndex current = StringGrid1->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return std::size_t(current.row());
}

void TForm1::MoveTo(std::size_t row) {
    const QModelIndex current = StringGrid1->currentIndex();
    const int column = current.isValid() ? current.column() : RowTableModel::DestinationColumn;
    const QModelIndex target = m_model->index(int(row), column);
    StringGrid1->setCurrentIndex(target);
    StringGrid1->scrollTo(target, QAbstractItemView::PositionAtTop);
}

void TForm1::OpenOrigin() {
    const auto choice = m_prompts.ChooseLanguage(true, m_folders.Languages());
    if (!choice)
        return;
    StringGrid1->FinishEditing();
    std::vector<std::string> messages;
    {
        Hourglass hourglass;
        messages = OpenOriginLanguage(m_doc, m_folders, choice->Language, choice->Products);
        m_model->Reload();
        FitNumberColumn();
    }
    // Nothing of the user's is left to save: the destination column starts again empty.
    m_modified = false;
    for (QAction* a : {OpenDestination1, Salva1, SalvaConNome1})
        a->setEnabled(true);
    ShowMessages(messages);
}

void TForm1::OpenDestination() {
    const auto choice = m_prompts.ChooseLanguage(false, m_folders.Languages());
    if (!choice)
        return;
    StringGrid1->FinishEditing();
    std::vector<std::string> messages;
    {
        Hourglass hourglass;
        messages = OpenDestinationLanguage(m_doc, m_folders, choice->Language);
        m_model->RangeChanged(0, m_doc.RowCount());
        m_model->HeadersChanged();
    }
    ShowMessages(messages);
}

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
        m_prompts.ShowMessage(kInvalidNameText, EditorPrompts::Kind::Information);
        return SaveOutcome::Cancelled;
    }
    SaveOutcome outcome = SaveOutcome::NotWritten;
    std::vector<std::string> problems;
    if (!m_folders.LanguageFolderExists(language) ||
        m_prompts.AskYesNo(QString("Overwrite? %1").arg(QString::fromStdString(language)))) {
        Hourglass hourglass;
        problems = SaveLanguage(m_doc, m_folders, language);
        outcome = problems.empty() ? SaveOutcome::Saved : SaveOutcome::Failed;
    }
    m_doc.SetDestinationLanguage(language);
    m_model->HeadersChanged();
    // A save that failed keeps the flag, so Exit does not throw the texts away.
    if (outcome != SaveOutcome::Failed)
        m_modified = false;
    ShowMessages(problems);
    return outcome;
}

TForm1::SaveOutcome TForm1::Save() {
    return SaveUnder(false);
}

TForm1::SaveOutcome TForm1::SaveAs() {
    return SaveUnder(true);
}

void TForm1::Exit() {
    if (m_modified) {
        const SaveOutcome outcome = Save();
        if (outcome == SaveOutcome::Cancelled || outcome == SaveOutcome::Failed)
            return;
    }
    close();
}

void TForm1::Find() {
    SearchOptions options = m_search;
    if (!m_prompts.AskFind(options))
        return;
    m_search = options;
    SearchAgain();
}

bool TForm1::SearchAgain() {
    StringGrid1->FinishEditing();
    const auto found = FindRow(m_doc, CurrentRow(), m_search);
    if (found)
        MoveTo(*found);
    return found.has_value();
}

void TForm1::CopyExisting() {
    StringGrid1->FinishEditing();
    Hourglass hourglass;
    const auto filled = CopyExistingStrings(m_doc);
    m_model->RowsChanged(filled);
    if (!filled.empty())
        m_modified = true;
}

void TForm1::Auto() {
    const std::string name = TrimSpaces(m_doc.DestinationLanguage());
    if (!IsSafeLanguageName(name))
        return;
    const auto bytes = ReadFileBytes(JoinNative(m_env.Root, name + ".txt"));
    if (!bytes)
        return;
    StringGrid1->FinishEditing();
    const AutoResult result = AutoFill(m_doc, SplitLines(*bytes));
    m_model->RowsChanged(result.Filled);
    if (!result.LastNumber.empty())
        m_search.Text = result.LastNumber;
    if (result.LastFound)
        MoveTo(*result.LastFound);
    if (!result.Filled.empty())
        m_modified = true;
}

void TForm1::HelpContents() {
    if (m_masterMode) {
        // The report is a convenience for the maker's translators; a failure is not theirs to handle.
        WriteMissingTextReport(m_doc, m_env.Root);
        return;
    }
    m_prompts.ShowManual(QString::fromStdString(m_helpFile));
}

void TForm1::About() {
    std::string logo;
    if (m_branding.Accepted && !m_branding.Texts.Logo.empty()) {
        const std::string relative = JoinNative("BITMAP", m_branding.Texts.Logo + ".BMP");
        if (FileExists(JoinNative(m_env.Root, relative)))
            logo = m_env.Root == "." ? relative : JoinNative(m_env.Root, relative);
    }
    m_prompts.ShowAbout(ApplicationTitle(m_env.ProgramPath), logo, m_branding.Texts.Firm);
}
