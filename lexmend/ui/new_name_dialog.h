#pragma once
#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;

// Asks for the name of a new language. A blank name, or one that could reach outside
// the language folder, is refused with "Invalid Name" and the dialog stays. The edit
// keeps its last text between uses.
class TfrmNewName : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewName(QWidget* parent = nullptr);

    std::optional<QString> Ask();
    // The trimmed name, or nullopt when it is refused.
    static std::optional<QString> AcceptableName(const QString& text);

    QLineEdit* Edit1;
    // How "Invalid Name" is shown (tests replace it).
    std::function<void(const QString&)> ShowInvalid;

    void accept() override;

private:
    QString m_name;
};
