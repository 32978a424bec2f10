#pragma once
#include "exchange/config_check.h"

#include <string>

// Where a problem of the configuration check is edited: the control of its page (by its
// object name) and, for a grid, the cell.
struct CheckPlace {
    CheckPage Page = CheckPage::PhoneNumbers;
    std::string Control;
    int Row = -1; // -1: the control is not a grid
    int Column = -1;
};

CheckPlace PlaceOf(const CheckProblem& problem, bool variantI);
