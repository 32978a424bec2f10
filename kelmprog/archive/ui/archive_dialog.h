#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;
class Ui;
struct AppState;

// Settings > Customer archive: the archive in the data folder (SQLite, this computer only)
// or a shared one on a PostgreSQL server, named by a connection URI. OK stores the
// setting "Miscellaneous/Archive" (empty for the data folder) and the program works on
// that archive from then on. A URI holding a password is refused with a message: the
// password goes where libpq finds it (~/.pgpass, a service file, PGPASSWORD), never in
// the settings. The test button tries the server without creating anything there.
class ArchiveDialog : public QDialog {
    Q_OBJECT
public:
    ArchiveDialog(AppState& app, QSettings& store, Ui& ui, QWidget* parent = nullptr);

    void ChooseServer(bool server);
    void SetUri(const QString& uri);
    // OK: false (and the dialog stays) when the URI cannot be used.
    bool Confirm();
    // The test button: says whether the server answers.
    void TestConnection();

private:
    std::string ChosenSetting() const;

    AppState& m_app;
    QSettings& m_store;
    Ui& m_ui;
    QRadioButton* m_local;
    QRadioButton* m_server;
    QLineEdit* m_uri;
    QPushButton* m_test;
};
