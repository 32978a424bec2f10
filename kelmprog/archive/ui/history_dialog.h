#pragma once
#include "archive/customer_history.h"
#include "compare/configuration_source.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QSpinBox;
class QTreeWidget;
class Ui;
struct ImageState;

// A customer's history (TfrmStorico): its versions, newest first, with when, where, by
// whom and why each was stored. A version opens read-only in the pages, is compared with
// the working configuration or the version before it, or becomes the working configuration
// again (stored at once as the newest version). The window also sets how many versions
// every customer keeps. What needs other windows is the caller's, through the hooks.
class TfrmStorico : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const Configuration& version)> open;
        std::function<void(const SourceRef& first, const SourceRef& second)> compare;
        // Before a return to a version: unsaved edits are offered for storing; false stops.
        std::function<bool()> mayRestore;
        // After it: the working configuration is the version (pages, snapshot, caption, list).
        std::function<void()> restored;
        // The count of versions kept was changed (already in ws.Settings).
        std::function<void()> keptChanged;
    };

    TfrmStorico(ImageState& ws, Ui& ui, int serial, const QString& customerName, Hooks hooks,
                QWidget* parent = nullptr);

    // Reads the versions again.
    void Fill();
    // The number of the version chosen, nullopt when none is.
    std::optional<std::int64_t> Selected() const;

    void OpenSelected();
    void CompareWithWorking();
    void CompareWithPrevious();
    void ReturnToSelected();

    QTreeWidget& List() const { return *m_list; }
    QSpinBox& Kept() const { return *m_kept; }
    const std::vector<VersionInfo>& Versions() const { return m_versions; }

private:
    void UpdateButtons();
    QString Language(int text) const;

    ImageState& m_ws;
    Ui& m_ui;
    int m_serial;
    Hooks m_hooks;
    std::vector<VersionInfo> m_versions;
    QTreeWidget* m_list;
    QPushButton* m_open;
    QPushButton* m_compareWorking;
    QPushButton* m_comparePrevious;
    QPushButton* m_return;
    QSpinBox* m_kept;
};
