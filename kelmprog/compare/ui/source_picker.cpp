/*
 * Builds one side of a comparison as a row of controls. A kind list holds each SourceKind as int
 * data. Customer and version lists are filled from the owner's Lists callbacks, with each choice's
 * Id as data. A file box and a choose button complete the row. Changing the kind shows only the
 * controls that kind needs and refills the versions; changing the customer refills the versions
 * too. Chosen reads the controls back into a SourceRef, and Choose sets the controls from one.
 */
#include "compare/ui/source_picker.h"

#include "base/texts.h"
#include "common/language_table.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The kinds in the order the list offers them.
constexpr SourceKind kKinds[] = {SourceKind::Working, SourceKind::Customer, SourceKind::Version,
                                 SourceKind::File, SourceKind::Unit};
// Runs parallel to kKinds: entry i is the caption of kind i, so a new kind needs an entry in both
// arrays at the same place.
constexpr int kKindTexts[] = {Texts::SourceWorking, Texts::SourceCustomer, Texts::SourceVersion,
                              Texts::SourceFile, Texts::SourceUnit};

// Language texts are bytes in the language's own code page; they are converted to UTF-8 before Qt
// sees them.
QString Language(const LanguageTable& language, int n) {
    std::string bytes = language.Text(n);
    return QString::fromStdString(language.Page().ToUtf8(bytes));
}

// Used for combo items and accessible names, where an "&" would be shown or read out literally
// instead of marking a shortcut.
QString WithoutAmpersands(const LanguageTable& language, int n) {
    return Language(language, n).remove('&');
}

// Each item keeps the choice's Id as qlonglong data; IndexOfId, FillVersions and Chosen read it
// back from there. Clearing and adding change the current index, so callers that must not react
// block the combo's signals.
void Fill(QComboBox& combo, const std::vector<SourceChoice>& choices) {
    combo.clear();
    for (const SourceChoice& c : choices)
        combo.addItem(QString::fromStdString(c.Caption), QVariant::fromValue<qlonglong>(c.Id));
}

// Gives -1 when no item carries that id; Choose then leaves the current item as it is.
int IndexOfId(const QComboBox& combo, std::int64_t id) {
    return combo.findData(QVariant::fromValue<qlonglong>(id));
}

} // namespace

// The kind list is filled before any connection is made, so adding its items calls nothing. The
// call to KindChanged at the end then shows the controls for the first kind in the list.
SourcePicker::SourcePicker(const QString& title, const LanguageTable& language, Lists lists, QWidget* parent)
    : QGroupBox(title, parent), m_lists(std::move(lists)) {
    m_kind = new QComboBox(this);
    m_kind->setObjectName("cbKind");
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        m_kind->addItem(WithoutAmpersands(language, kKindTexts[i]), int(kKinds[i]));
    m_kind->setAccessibleName(QString(title).remove('&'));
    m_customer = new QComboBox(this);
    m_customer->setObjectName("cbCustomer");
    m_customer->setAccessibleName(WithoutAmpersands(language, Texts::SourceCustomer));
    m_version = new QComboBox(this);
    m_version->setObjectName("cbVersion");
    m_version->setAccessibleName(WithoutAmpersands(language, Texts::SourceVersion));
    m_file = new QLineEdit(this);
    m_file->setObjectName("edFile");
    m_file->setAccessibleName(WithoutAmpersands(language, Texts::SourceFile));
    m_choose = new QPushButton(Language(language, Texts::ChooseFileButton), this);
    m_choose->setObjectName("btChoose");
    const QString filter = Language(language, Texts::JsonFileFilter);
    // The filter is computed once and captured by value. Replacing askFile, as tests do, removes
    // the dialog entirely.
    askFile = [this, filter] { return QFileDialog::getOpenFileName(this, QString(), QString(), filter); };

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_kind);
    layout->addWidget(m_customer, 1);
    layout->addWidget(m_version, 1);
    layout->addWidget(m_file, 1);
    layout->addWidget(m_choose);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &SourcePicker::KindChanged);
    connect(m_customer, &QComboBox::currentIndexChanged, this, &SourcePicker::FillVersions);
    // An empty answer, from a cancelled dialog or a cleared askFile, leaves the typed path
    // untouched.
    connect(m_choose, &QPushButton::clicked, this, [this] {
        const QString file = askFile ? askFile() : QString();
        if (!file.isEmpty())
            m_file->setText(file);
    });
    KindChanged();
}

void SourcePicker::KindChanged() {
    const auto kind = SourceKind(m_kind->currentData().toInt());
    // The customer list serves both kinds; a version always belongs to a customer.
    const bool customer = kind == SourceKind::Customer || kind == SourceKind::Version;
    // The archive is read when a customer is wanted, not for every window opened.
    if (customer && !m_customersFilled && m_lists.customers) {
        // Set before filling, so the customers callback runs at most once per picker; customers
        // added to the archive later are not seen.
        m_customersFilled = true;
        // Without the blocker, every item added would call FillVersions; it runs once, just below,
        // instead.
        const QSignalBlocker quiet(m_customer);
        Fill(*m_customer, m_lists.customers());
    }
    // Runs on every kind change, so the version list is cleared whenever the kind is not Version.
    FillVersions();
    m_customer->setVisible(customer);
    m_version->setVisible(kind == SourceKind::Version);
    m_file->setVisible(kind == SourceKind::File);
    m_choose->setVisible(kind == SourceKind::File);
}

void SourcePicker::FillVersions() {
    // The data is invalid when the customer list is empty or nothing is current; the version list
    // is then cleared.
    const QVariant serial = m_customer->currentData();
    if (SourceKind(m_kind->currentData().toInt()) == SourceKind::Version && serial.isValid() &&
        m_lists.versions)
        Fill(*m_version, m_lists.versions(int(serial.toLongLong())));
    else
        m_version->clear();
}

// Example: kind Version with a customer chosen but an empty version list gives nullopt. Working
// and Unit need no further choice. A file path is kept without its surrounding blanks.
std::optional<SourceRef> SourcePicker::Chosen() const {
    SourceRef ref;
    ref.Kind = SourceKind(m_kind->currentData().toInt());
    switch (ref.Kind) {
    case SourceKind::Working:
    case SourceKind::Unit:
        return ref;
    case SourceKind::Customer:
    case SourceKind::Version:
        if (!m_customer->currentData().isValid())
            return std::nullopt;
        ref.Serial = int(m_customer->currentData().toLongLong());
        if (ref.Kind == SourceKind::Customer)
            return ref;
        if (!m_version->currentData().isValid())
            return std::nullopt;
        ref.Version = m_version->currentData().toLongLong();
        return ref;
    case SourceKind::File:
        if (m_file->text().trimmed().isEmpty())
            return std::nullopt;
        ref.Path = m_file->text().trimmed().toStdString();
        return ref;
    }
    // Reached only for a kind value outside the cases above.
    return std::nullopt;
}

// Setting the kind first runs KindChanged, which fills the customers on first use. FillVersions is
// called explicitly because setCurrentIndex emits nothing when the index does not change. Without
// that call, the version list could still belong to another customer or kind.
void SourcePicker::Choose(const SourceRef& ref) {
    m_kind->setCurrentIndex(m_kind->findData(int(ref.Kind)));
    if (ref.Kind == SourceKind::Customer || ref.Kind == SourceKind::Version) {
        const int customer = IndexOfId(*m_customer, ref.Serial);
        if (customer >= 0)
            m_customer->setCurrentIndex(customer);
        FillVersions();
        const int version = IndexOfId(*m_version, ref.Version);
        if (version >= 0)
            m_version->setCurrentIndex(version);
    }
    // Other kinds leave the file box's text as it was.
    if (ref.Kind == SourceKind::File)
        m_file->setText(QString::fromStdString(ref.Path));
}
