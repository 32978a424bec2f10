/*
 * Runs a callback and reports any exception in an OK-only warning box: the standard exception's
 * text, or a fixed text otherwise.
 */
#include "base/ui/guarded.h"

#include "base/ui_seam.h"

#include <exception>

void Guarded(Ui& ui, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        ui.ShowMessageText(e.what(), MessageKind::Warning, ButtonOk);
    } catch (...) {
        ui.ShowMessageText("Unexpected error.", MessageKind::Warning, ButtonOk);
    }
}
