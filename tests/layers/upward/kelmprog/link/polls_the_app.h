#pragma once
// A link header that reaches up into the application layer.
#include "app/workspace.h"
#include "base/app_state.h"
