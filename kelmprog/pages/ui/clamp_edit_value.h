#pragma once

class QWidget;

// The number boxes' clamp: a plain or masked line edit whose text, read as a number (-1
// when it is not one; blanks stripped for a masked box), lies outside min..max takes the
// nearest bound, with a beep and its text selected. Other controls are left alone.
void ClampEditValue(QWidget& editor, int min, int max);
