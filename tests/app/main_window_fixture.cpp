/*
 * Builds and shows the main window for the tests. The constructor seeds the temporary start folder
 * with the English language file. Start reads the settings into the workspace, then creates, wires
 * and shows the window. The lookups find its widgets and actions by object name.
 */
#include "tests/app/main_window_fixture.h"

#include "base/startup.h"
#include "common/files.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

MainWindowFixture::MainWindowFixture() {
    // The file is read from the source tree; if it is missing, the test fails but goes on with an
    // empty language file.
    const auto english = ReadFileBytes(SourceDir() + "/assets/LANGUAGE/English/English.ln3");
    EXPECT_TRUE(english);
    dir.Write("LANGUAGE/English/English.ln3", english.value_or(""));
}

MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::Start() {
    // Flushes values written with Set to the ini file before LoadSettings reads them.
    store.sync();
    LoadSettings(ws, store, ui, {dir.path(), "English (United Kingdom)", '/', "", ""});
    window = std::make_unique<TfrmMain>(ws, store, ui);
    window->languageChooser = nullptr;
    window->serialPorts = [] { return std::vector<std::string>{}; };
    if (beforeShow)
        beforeShow();
    window->show();
    QApplication::processEvents();
}

QTreeWidget& MainWindowFixture::Tree() const {
    return *window->findChild<QTreeWidget*>("tvPanel");
}

QStringList MainWindowFixture::TreeCaptions() const {
    QStringList captions;
    QTreeWidgetItem* root = Tree().topLevelItem(0);
    if (!root)
        return captions;
    captions << root->text(0);
    for (int i = 0; i < root->childCount(); ++i)
        captions << root->child(i)->text(0);
    return captions;
}

QAction& MainWindowFixture::Action(const char* name) const {
    auto* action = window->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return *action;
}

QWidget& MainWindowFixture::Widget(const char* name) const {
    auto* widget = window->findChild<QWidget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

// Syncs first, so values the window wrote, for example on close, are read back.
QString MainWindowFixture::Stored(const char* key) {
    store.sync();
    return store.value(key).toString();
}
