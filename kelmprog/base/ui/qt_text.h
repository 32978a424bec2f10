#pragma once
#include <QString>

#include <string>

// Language texts and settings are Windows-1252 bytes; widgets want QString.
QString FromCp1252(const std::string& bytes);
std::string ToCp1252(const QString& text);
// A caption without its "&" accelerator marks, for labels and headers.
QString WithoutAccelerators(const std::string& caption);
