#pragma once
#include "compare/comparison.h"
#include "compare/configuration_source.h"
#include "compare/ui/source_picker.h"

#include <QDialog>

#include <functional>
#include <optional>

class DifferencesView;
class LanguageTable;
class QLabel;
class QPushButton;

// The compare window (TfrmConfronto): two configurations chosen from anywhere, their
// differences page by page, and Go to, which opens the page at a difference's cell.
// Windowless work is the caller's: reading a configuration, and opening a page.
class TfrmConfronto : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        SourcePicker::Lists lists;
        // Reads a side; nullopt when it could not be (the reason was shown).
        std::function<std::optional<Configuration>(const SourceRef&)> load;
        // Opens the page of a field of a configuration (the working one in the main
        // window, any other read-only) at the field's cell.
        std::function<void(const SourceRef&, const Configuration&, const FieldPlace&)> goTo;
        // The model a bare image is read as: the current customer's.
        std::function<ModelKey()> currentModel;
    };

    TfrmConfronto(const LanguageTable& language, Hooks hooks, QWidget* parent = nullptr);

    // Chooses both sides and compares them at once.
    void CompareNow(const SourceRef& first, const SourceRef& second);
    // The compare button.
    void Compare();
    // Go to on the current difference.
    void GoToCurrent();

    SourcePicker& First() const { return *m_first; }
    SourcePicker& Second() const { return *m_second; }
    DifferencesView& Differences() const { return *m_view; }
    QLabel& Summary() const { return *m_summary; }
    const std::optional<Comparison>& Result() const { return m_result; }

private:
    void GoTo(const Difference& difference);
    void UpdateButtons();

    const LanguageTable& m_language;
    Hooks m_hooks;
    SourcePicker* m_first;
    SourcePicker* m_second;
    QPushButton* m_compare;
    QLabel* m_summary;
    DifferencesView* m_view;
    QPushButton* m_goTo;
    QPushButton* m_close;
    // What was compared: the pages open on these.
    std::optional<Comparison> m_result;
    std::optional<Configuration> m_firstConfiguration;
    std::optional<Configuration> m_secondConfiguration;
    SourceRef m_firstSpec;
    SourceRef m_secondSpec;
};
