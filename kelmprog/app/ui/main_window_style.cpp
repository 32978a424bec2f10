#include "app/ui/main_window_style.h"

QString MainWindowStyleSheet() {
    return QStringLiteral(R"(
#ToolBar1 {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2c4f86, stop:1 #1b3461);
    border: none;
    padding: 3px 6px;
    spacing: 4px;
}
#ToolBar1 QToolButton {
    color: white;
    font-weight: bold;
    padding: 4px 10px;
    border: 1px solid transparent;
    border-radius: 3px;
}
#ToolBar1 QToolButton:hover {
    background: rgba(255, 255, 255, 40);
    border-color: rgba(255, 255, 255, 70);
}
#FrameArea { background: #d9dde3; }
#Panel1 { background: transparent; }
#panel_O, #panel_c {
    background: white;
    border: 1px solid #9aa4b1;
}
QFrame[panelHeader="true"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6f9, stop:1 #dfe4ea);
    border: none;
    border-bottom: 1px solid #b7c0cc;
    min-height: 22px;
}
QFrame[panelHeader="true"] QLabel { color: #1b3461; background: transparent; }
#tvPanel, #lvClienti { border: none; }
#tvPanel::item { padding: 3px 0px; }
#tvPanel::item:selected, #lvClienti::item:selected { background: #2c4f86; color: white; }
#Panel2 { background: #d9dde3; }
#Panel3 {
    background: #eceff3;
    border: 1px solid #9aa4b1;
}
#Splitter2::handle { background: transparent; }
)");
}
