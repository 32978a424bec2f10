#pragma once
#include "base/ui_seam.h"

#include <exception>

// Shows a failure's own message in a box with one OK button, as every archive
// operation reports what went wrong.
void ShowArchiveFailure(Ui& ui, const std::exception& error, MessageKind kind);
