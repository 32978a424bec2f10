#pragma once
#include <QString>

// The LCD's signal pictures: lcd-sign1.bmp to lcd-sign10.bmp (1 to 10 bars lit),
// nosign.bmp (no signal) and none.bmp (blank), written into folder. Returns the
// error text, empty on success.
QString WriteLcdPictures(const QString& folder);
