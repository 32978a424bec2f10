#pragma once
#include "compare/field_catalogue.h"

class QWidget;

// Puts the keyboard focus on a field in an open page: the grid's cell, or the box. False
// when the page has no such control (the field is not shown for this model).
bool FocusField(QWidget& page, const FieldPlace& place);
