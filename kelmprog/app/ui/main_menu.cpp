/*
 * Creates the menu bar's menus and items with empty captions and form names as object names, and
 * keeps the language text number of each caption in one table. BuildMainMenu must run first.
 * ApplyMenuTexts then walks MenuTextTable and sets every caption from the workspace's current
 * language. A language change is applied by calling ApplyMenuTexts again.
 */
#include "app/ui/main_menu.h"

#include "app/workspace.h"
#include "base/texts.h"
#include "base/ui/qt_text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// The menu's own action gets the same name with Action appended, because captions are set on
// menuAction().
QMenu* AddMenu(QMenuBar& bar, const char* name) {
    QMenu* menu = bar.addMenu(QString());
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(QString(name) + "Action");
    return menu;
}

// The default empty QKeySequence leaves the item without a shortcut.
QAction* AddItem(QMenu& menu, const char* name, QKeySequence shortcut = {}) {
    QAction* action = menu.addAction(QString());
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}
} // namespace

MainMenu BuildMainMenu(QMenuBar& bar, QWidget& owner) {
    MainMenu m;
    m.mFile1 = AddMenu(bar, "mFile1");
    m.mInit1 = AddItem(*m.mFile1, "mInit1");
    m.mSave1 = AddItem(*m.mFile1, "mSave1");
    m.mFile1->addSeparator();
    m.mEsci1 = AddItem(*m.mFile1, "mEsci1");

    m.mProgrammazione = AddMenu(bar, "mProgrammazione");
    m.mCarica = AddItem(*m.mProgrammazione, "mCarica");
    m.mInvia = AddItem(*m.mProgrammazione, "mInvia");
    m.mControllo = AddItem(*m.mProgrammazione, "mControllo");
    m.mProgrammazione->addSeparator();
    m.remota1 = AddItem(*m.mProgrammazione, "remota1");

    m.mImpostazioni1 = AddMenu(bar, "mImpostazioni1");
    // The layout submenu sits inside the settings menu, not on the bar, so it is built by hand
    // instead of with AddMenu.
    m.mLayout = m.mImpostazioni1->addMenu(QString());
    m.mLayout->setObjectName("mLayout");
    m.mLayout->menuAction()->setObjectName("mLayoutAction");
    // Both layout items start checked; their toggled signals drive the left column, and TfrmMain
    // unchecks them at first show when the saved settings say so.
    m.mClienti1 = AddItem(*m.mLayout, "mClienti1", QKeySequence(Qt::Key_F9));
    m.mClienti1->setCheckable(true);
    m.mClienti1->setChecked(true);
    m.mCartelle = AddItem(*m.mLayout, "mCartelle");
    m.mCartelle->setCheckable(true);
    m.mCartelle->setChecked(true);
    // Invisible in the menu; the window owns it too so its key works anyway.
    m.ShortCut1 = AddItem(*m.mImpostazioni1, "ShortCut1", QKeySequence(Qt::Key_F10));
    m.ShortCut1->setVisible(false);
    owner.addAction(m.ShortCut1);
    m.mImpostazioni1->addSeparator();
    m.Porteseriali1 = AddItem(*m.mImpostazioni1, "Porteseriali1");
    m.lingua1 = AddItem(*m.mImpostazioni1, "lingua1");
    m.impostazioni1 = AddItem(*m.mImpostazioni1, "impostazioni1");

    m.Aiuto1 = AddMenu(bar, "Aiuto1");
    m.mAiuto = AddItem(*m.Aiuto1, "mAiuto");
    return m;
}

// ShortCut1 has no entry because it is never shown and so needs no caption. The order of entries
// does not matter, since each one sets a single caption.
std::vector<std::pair<QAction*, int>> MenuTextTable(const MainMenu& m) {
    return {
        {m.mFile1->menuAction(), Texts::MenuFile},
        {m.mInit1, Texts::MenuInit},
        {m.mSave1, Texts::MenuSave},
        {m.mEsci1, Texts::MenuExit},
        {m.mImpostazioni1->menuAction(), Texts::MenuSettings},
        {m.mLayout->menuAction(), Texts::MenuLayout},
        {m.mCartelle, Texts::MenuPageTree},
        {m.mClienti1, Texts::MenuCustomerPanel},
        {m.Aiuto1->menuAction(), Texts::MenuHelp},
        {m.mProgrammazione->menuAction(), Texts::MenuProgramming},
        {m.mCarica, Texts::MenuLoad},
        {m.mInvia, Texts::MenuSend},
        {m.mControllo, Texts::CheckMenuItem},
        {m.Porteseriali1, Texts::PortDialogCaption},
        {m.lingua1, Texts::MenuLanguage},
        {m.mAiuto, Texts::MenuManual},
        {m.impostazioni1, Texts::DeviceTypeCaption},
        {m.remota1, Texts::MenuRemote},
    };
}

void ApplyMenuTexts(const MainMenu& menu, const Workspace& ws) {
    // FromLanguage turns each language text into a QString for the action's caption.
    for (const auto& [action, text] : MenuTextTable(menu))
        action->setText(FromLanguage(ws.Text(text)));
}
