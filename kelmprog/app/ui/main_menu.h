#pragma once
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
struct Workspace;

// The main menu of TfrmMain, with the items' form names as their object names.
struct MainMenu {
    QMenu* mFile1 = nullptr;
    QAction* mInit1 = nullptr;
    QAction* mSave1 = nullptr;
    QAction* mEsci1 = nullptr;

    QMenu* mProgrammazione = nullptr;
    QAction* mCarica = nullptr;
    QAction* mInvia = nullptr;
    QAction* mControllo = nullptr; // check the configuration against the module and the unit
    QAction* remota1 = nullptr;

    QMenu* mImpostazioni1 = nullptr;
    QMenu* mLayout = nullptr;
    QAction* mClienti1 = nullptr;
    QAction* mCartelle = nullptr;
    QAction* ShortCut1 = nullptr;
    QAction* Porteseriali1 = nullptr;
    QAction* lingua1 = nullptr;
    QAction* impostazioni1 = nullptr;

    QMenu* Aiuto1 = nullptr;
    QAction* mAiuto = nullptr;
};

MainMenu BuildMainMenu(QMenuBar& bar, QWidget& owner);

// Every caption from the language.
void ApplyMenuTexts(const MainMenu& menu, const Workspace& ws);

// Each menu item with its caption's language text number.
std::vector<std::pair<QAction*, int>> MenuTextTable(const MainMenu& menu);
