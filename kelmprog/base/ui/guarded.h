#pragma once
#include <functional>

class Ui;

// Runs an event handler's work; whatever it throws is shown in a warning box instead
// of leaving the handler.
void Guarded(Ui& ui, const std::function<void()>& work);
