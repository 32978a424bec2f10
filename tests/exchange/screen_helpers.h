#pragma once
#include "tests/exchange/exchange_fixture.h"
#include "tests/support/kelmsim_process.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <chrono>
#include <functional>

// The screens draw their pictures from the run folder's BITMAP, as the program does.
inline void UseRunFolderPictures(Workspace& ws) {
    ws.Paths.BitmapDir = RunDir() + "/BITMAP/";
}

// Lets virtual time run in steps (or until a worker has something to say), delivering
// what the worker posted to the windows, until `done` holds; false when `seconds` of
// virtual time pass first.
inline bool RunUntil(ExchangeFixture& f, const std::function<bool()>& done,
                     const std::function<bool()>& waiting, int seconds = 120) {
    const auto end = f.clock.Now() + std::chrono::seconds(seconds);
    QApplication::processEvents();
    while (!done()) {
        if (f.clock.Now() >= end)
            return false;
        f.clock.WaitUntil(f.clock.Now() + std::chrono::milliseconds(100), waiting);
        QApplication::processEvents();
    }
    return true;
}

// What assistive technology reads in a grid's cell.
inline QString AccessibleCellText(QWidget& view, int row, int column) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    if (!table || !table->tableInterface())
        return {};
    QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
    return cell ? cell->text(QAccessible::Name) : QString();
}

inline QAccessible::State AccessibleCellState(QWidget& view, int row, int column) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    QAccessibleInterface* cell =
        table && table->tableInterface() ? table->tableInterface()->cellAt(row, column) : nullptr;
    return cell ? cell->state() : QAccessible::State();
}

inline QVariant Cell(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.index(row, column).data(role);
}
