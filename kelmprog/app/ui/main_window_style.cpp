/*
 * Gives the main window its style sheet as one constant string, so restyling is just a matter of
 * setting the sheet again.
 */
#include "app/ui/main_window_style.h"

QString MainWindowStyleSheet() {
    // Rules pick widgets by object name (#ToolBar1, #tvPanel, #lvClienti, the panels and the
    // splitter) and panel headers by the dynamic property panelHeader="true", so renaming a widget
    // or leaving that property unset drops its look without any error.
    return QStringLiteral(R"(
#ToolBar1 {
    background: palette(button);
    border: none;
    border-bottom: 2px solid palette(highlight);
    padding: 3px 6px;
    spacing: 4px;
}
#ToolBar1 QToolButton {
    color: palette(button-text);
    font-weight: bold;
    padding: 4px 10px;
    border: 1px solid transparent;
    border-radius: 3px;
}
#ToolBar1 QToolButton:hover {
    background: palette(midlight);
    border-color: palette(mid);
}
#FrameArea { background: palette(window); }
#Panel1 { background: transparent; }
#panel_O, #panel_c {
    background: palette(base);
    border: 1px solid palette(mid);
}
QFrame[panelHeader="true"] {
    background: palette(button);
    border: none;
    border-bottom: 1px solid palette(mid);
    min-height: 22px;
}
QFrame[panelHeader="true"] QLabel { color: palette(button-text); background: transparent; }
#tvPanel, #lvClienti { border: none; }
#tvPanel::item { padding: 3px 0px; }
#tvPanel::item:selected, #lvClienti::item:selected {
    background: palette(highlight);
    color: palette(highlighted-text);
}
#Panel2 { background: palette(window); }
#Panel3 {
    background: palette(window);
    border: 1px solid palette(mid);
}
#Splitter2::handle { background: transparent; }
)");
}
