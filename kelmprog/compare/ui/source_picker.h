#pragma once
#include "compare/configuration_source.h"

#include <QGroupBox>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class LanguageTable;

// One side of a comparison: what kind of configuration (the working one, an archived
// customer, one of its versions, a JSON file, the connected communicator) and which one.
class SourcePicker : public QGroupBox {
    Q_OBJECT
public:
    struct Lists {
        std::function<std::vector<SourceChoice>()> customers;
        std::function<std::vector<SourceChoice>(int serial)> versions;
    };

    SourcePicker(const QString& title, const LanguageTable& language, Lists lists, QWidget* parent = nullptr);

    // What is chosen; nullopt while a file or customer is still missing.
    std::optional<SourceRef> Chosen() const;
    // Chooses a source (the customer and version among the lists' items).
    void Choose(const SourceRef& ref);

    QComboBox& Kind() const { return *m_kind; }
    QComboBox& Customer() const { return *m_customer; }
    QComboBox& Version() const { return *m_version; }
    QLineEdit& File() const { return *m_file; }

    // Picks a file; a file dialog by default (tests answer it).
    std::function<QString()> askFile;

private:
    void KindChanged();
    void FillVersions();

    Lists m_lists;
    QComboBox* m_kind;
    QComboBox* m_customer;
    QComboBox* m_version;
    QLineEdit* m_file;
    QPushButton* m_choose;
    bool m_customersFilled = false;
};
