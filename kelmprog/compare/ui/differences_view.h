#pragma once
#include "compare/comparison.h"

#include <QTreeWidget>

#include <optional>

class LanguageTable;

// The differences of a comparison, grouped under their pages: each with its caption on the
// page and both values. A difference the communicator does not keep is greyed and says so
// (also to a screen reader). Enter or a double click on a difference is `activated`.
class DifferencesView : public QTreeWidget {
    Q_OBJECT
public:
    explicit DifferencesView(QWidget* parent = nullptr);

    // Shows a comparison; the columns take the two configurations' labels (UTF-8). The
    // comparison must outlive what is shown.
    void Show(const Comparison& comparison, const LanguageTable& language, const std::string& firstLabel,
              const std::string& secondLabel);
    void Clear();
    // The difference of the current row; nullopt on a page's row or when none is current.
    const Difference* Current() const;

signals:
    void activated(const Difference& difference);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Comparison* m_comparison = nullptr;
};
