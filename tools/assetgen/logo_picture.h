#pragma once
#include <QString>

// The picture of the logo page: the edition's emblem and name. Returns the error text.
QString WriteLogoPicture(const QString& path);
