/*
 * A dialog that chooses the customer archive: the local data folder, or a server named by a URI.
 * The radio buttons decide which setting ChosenSetting returns, and they enable the URI field and
 * the test button. OK runs Confirm, which checks the setting with ArchiveSettingProblem and writes
 * only the Archive settings group. The test button opens a session on an existing server and
 * reports the result. Both handlers run inside Guarded, so an exception reaches m_ui instead of
 * escaping the slot.
 */
#include "archive/ui/archive_dialog.h"

#include "archive/archive_errors.h"
#include "archive/archive_location.h"
#include "archive/archive_session.h"
#include "archive/pg_setting_text.h"
#include "base/app_state.h"
#include "base/texts.h"
#include "base/ui/guarded.h"
#include "base/ui/qt_text.h"
#include "base/ui_seam.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

ArchiveDialog::ArchiveDialog(AppState& app, QSettings& store, Ui& ui, QWidget* parent)
    : QDialog(parent), m_app(app), m_store(store), m_ui(ui) {
    setObjectName("ArchiveDialog");
    setWindowTitle(WithoutAccelerators(app.Text(Texts::ArchiveMenuItem)));

    m_local = new QRadioButton(FromLanguage(app.Text(Texts::ArchiveLocalChoice)), this);
    m_local->setObjectName("rbLocal");
    auto* folder = new QLabel(QString::fromStdString(app.Paths.DataPath), this);
    folder->setObjectName("lbDataPath");
    folder->setIndent(24);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_server = new QRadioButton(FromLanguage(app.Text(Texts::ArchiveServerChoice)), this);
    m_server->setObjectName("rbServer");
    auto* uriLabel = new QLabel(FromLanguage(app.Text(Texts::ArchiveUriLabel)), this);
    uriLabel->setObjectName("lbUri");
    m_uri = new QLineEdit(this);
    m_uri->setObjectName("txtUri");
    m_uri->setAccessibleName(uriLabel->text());
    uriLabel->setBuddy(m_uri);
    auto* note = new QLabel(FromLanguage(app.Text(Texts::ArchivePasswordNote)), this);
    note->setObjectName("lbPasswordNote");
    note->setWordWrap(true);
    m_test = new QPushButton(FromLanguage(app.Text(Texts::ArchiveTestButton)), this);
    m_test->setObjectName("btnTest");

    auto* buttons = new QDialogButtonBox(this);
    auto* ok =
        buttons->addButton(WithoutAccelerators(app.Text(Texts::ButtonOk)), QDialogButtonBox::AcceptRole);
    ok->setObjectName("BitBtn1");
    auto* cancel =
        buttons->addButton(WithoutAccelerators(app.Text(Texts::ButtonCancel)), QDialogButtonBox::RejectRole);
    cancel->setObjectName("BitBtn2");
    // OK does not close the dialog directly: accept runs only when Confirm returns true, so a
    // refused URI keeps the dialog and its text.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Guarded(m_ui, [this] {
            if (Confirm())
                accept();
        });
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_test, &QPushButton::clicked, this, [this] { Guarded(m_ui, [this] { TestConnection(); }); });
    // Only m_server's toggled signal is connected. The two radio buttons share this parent and are
    // auto-exclusive, so checking m_local unchecks m_server and emits toggled(false).
    connect(m_server, &QRadioButton::toggled, this, [this](bool on) { ChooseServer(on); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_local);
    layout->addWidget(folder);
    layout->addSpacing(8);
    layout->addWidget(m_server);
    layout->addWidget(uriLabel);
    layout->addWidget(m_uri);
    layout->addWidget(note);
    layout->addWidget(m_test, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    setMinimumWidth(460);

    // A password typed into the settings file by hand is not shown here either.
    m_uri->setText(QString::fromStdString(SettingWithoutPassword(app.Settings.Archive)));
    // An empty Archive setting means the data folder, so the server choice starts checked only
    // when a URI is stored.
    ChooseServer(!app.Settings.Archive.empty());
}

void ArchiveDialog::ChooseServer(bool server) {
    (server ? m_server : m_local)->setChecked(true);
    m_uri->setEnabled(server);
    m_test->setEnabled(server);
}

void ArchiveDialog::SetUri(const QString& uri) {
    m_uri->setText(uri);
}

std::string ArchiveDialog::ChosenSetting() const {
    // Returns an empty string when the local choice is checked, which is the data-folder setting.
    // Trimming keeps leading and trailing spaces out of the stored value.
    return m_server->isChecked() ? m_uri->text().trimmed().toStdString() : std::string();
}

bool ArchiveDialog::Confirm() {
    const std::string setting = ChosenSetting();
    std::string problem = ArchiveSettingProblem(setting);
    // An empty URI under the server choice would pass as the data-folder value. It is checked as
    // the non-empty setting "-" instead, so the user gets a problem message.
    if (m_server->isChecked() && setting.empty())
        problem = ArchiveSettingProblem("-");
    if (!problem.empty()) {
        // Nothing is stored: a password must not reach the settings even for a moment.
        m_ui.ShowMessageText(problem, MessageKind::Warning, ButtonOk);
        m_uri->setFocus();
        return false;
    }
    // The setting is stored in memory and in the settings file only after the check passed.
    m_app.Settings.Archive = setting;
    WriteSettingsGroup(m_store, m_app.Settings, SettingsGroup::Archive);
    return true;
}

void ArchiveDialog::TestConnection() {
    const std::string setting = ChosenSetting();
    ArchiveLocation location;
    location.Engine = ArchiveEngine::Postgres;
    location.Uri = setting;
    // The same "-" rule as in Confirm. The check result travels in the location, and this method
    // does not refuse anything itself.
    location.Problem = setting.empty() ? ArchiveSettingProblem("-") : ArchiveSettingProblem(setting);
    try {
        BusyCursor busy(m_ui);
        // Open::Existing opens the server without creating anything there. The session is
        // destroyed when the try block ends.
        ArchiveSession session(location, ArchiveSession::Open::Existing);
        m_ui.ShowMessageText(m_app.Text(Texts::ArchiveTestPassed) + " " + DescribePgServer(setting),
                             MessageKind::Information, ButtonOk);
    } catch (const std::exception& e) {
        // Any std::exception thrown while opening is shown as a warning, and the dialog stays
        // open.
        ShowArchiveFailure(m_ui, e, MessageKind::Warning);
    }
}
