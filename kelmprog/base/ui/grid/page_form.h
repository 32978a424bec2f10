#pragma once
#include "base/ui/hint_bar.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;
class PageGrid;
class Ui;
struct AppState;

// The base of every editing page (the pages' TPageForm): a child that fills the page
// area, a body for the page's controls and, at the bottom, the status strip where the
// long part of a hint shows while the mouse is over a control or a cell (and while a
// grid's current cell moves by keyboard).
//
// A page fills its controls from the working image when it is built and writes them
// back in StoreValues(), which runs exactly once when the page closes, whatever closes
// it: another tree node, a main command that selects the root first (Save, Init, load,
// download, upload, remote programming, the device type), or the window closing. Open
// grid editors are committed before StoreValues() runs, so nothing typed is lost.
class PageForm : public QWidget {
    Q_OBJECT
public:
    PageForm(const AppState& app, Ui& ui, QWidget* parent = nullptr);

    QLabel& StatusStrip() const { return *m_strip; }
    void SetStatusStripShown(bool shown);

    // Language text n as a caption ("&" accelerators removed).
    QString Caption(int text) const;
    // A control's hint: its short part as the tool tip, the long part as the status tip
    // and the accessible description.
    static void SetHint(QWidget& control, const std::string& hint);

protected:
    QVBoxLayout& Body() const { return *m_body; }
    const AppState& App() const { return m_app; }
    Ui& UserInterface() const { return m_ui; }
    // Grids whose open editors are committed before the page's values are written.
    void AddGrid(PageGrid& grid);

    // The page's controls into the working image.
    virtual void StoreValues() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    const AppState& m_app;
    Ui& m_ui;
    QVBoxLayout* m_body;
    HintBar* m_strip;
    std::vector<PageGrid*> m_grids;
    bool m_stored = false;
};
