#pragma once
#include <QDialog>

#include <chrono>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Ui;
struct ImageState;

// The customer form: the current customer's particulars and notes, and the store.
// Shown modally by the Save command; it closes with Accepted only after the customer
// was stored, and stays open with everything typed after a refusal.
class TfrmCliente : public QDialog {
    Q_OBJECT
public:
    // The form's result when another workstation had changed the customer and the
    // installer chose to keep that version: it has been loaded in place of the edits.
    static constexpr int KeptOther = 2;

    TfrmCliente(ImageState& ws, Ui& ui, QWidget* parent = nullptr);

    // Captions from the language and the fields from the current customer; runs each
    // time the form is shown.
    void FillFromCustomer();
    // The OK button.
    void Confirm();
    // The generate button: the first free customer code.
    void GenerateCode();

    // The system's beep for an empty name; tests count it instead.
    std::function<void()> beep;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyTexts();
    QLineEdit* AddEdit(const char* name, const char* labelName, int width = 0);

    ImageState& m_ws;
    Ui& m_ui;
    QLineEdit* txtNome;
    QLineEdit* txtIndirizzo;
    QLineEdit* txtComune;
    QLineEdit* txtNumTelCliente;
    QLineEdit* txtDescrImpianto;
    QLineEdit* txtNumTelSim;
    QLineEdit* txtCodiceCliente;
    QPushButton* btnfindcode;
    QLineEdit* txtLastChange;
    QLineEdit* txtTipoCentrale;
    QLineEdit* txtFirmware;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

// The last-change date as the form shows it: the date in the system's short format,
// followed by the time of day unless that is midnight.
QString LastChangeText(std::chrono::system_clock::time_point moment);
