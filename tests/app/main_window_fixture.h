#pragma once
#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "tests/support/recording_ui.h"
#include "tests/support/temp_dir.h"

#include <QSettings>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QTreeWidget;
class QWidget;

// A recording Ui that can run one action the next time a wait keeps the windows alive:
// what a user could do while the program waits.
struct PumpingUi : RecordingUi {
    std::function<void()> atNextPump;
    void Pump() override {
        RecordingUi::Pump();
        if (auto action = std::exchange(atNextPump, nullptr))
            action();
    }
};

// A main window over its own start folder (holding a copy of the English language
// file), its own settings file and a recording Ui.
struct MainWindowFixture {
    TempDir dir;
    QSettings store{QString::fromStdString(dir / "Kelm.ini"), QSettings::IniFormat};
    PumpingUi ui;
    Workspace ws;
    std::unique_ptr<TfrmMain> window;
    // Runs between the window's creation and its first show (to wire it).
    std::function<void()> beforeShow;

    MainWindowFixture();
    ~MainWindowFixture();

    // Settings as "Group/Value" pairs, read at start.
    void Set(const char* key, const char* value) { store.setValue(key, value); }
    // LoadSettings, then the window is created and shown.
    void Start();

    QTreeWidget& Tree() const;
    QStringList TreeCaptions() const; // root first
    QAction& Action(const char* name) const;
    QWidget& Widget(const char* name) const;
    QString Stored(const char* key);
};
