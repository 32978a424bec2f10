#pragma once
#include <QString>

#include <string>

class LanguageTable;

// Configuration texts, customer data and the serial line are Windows-1252 bytes; widgets
// want QString.
QString FromCp1252(const std::string& bytes);
std::string ToCp1252(const QString& text);

// Language texts, and the messages built from them, are bytes of the language's code
// page. The program names its language table once (the windows then follow a change of
// language); without one they are taken as Windows-1252.
void UseLanguageTexts(const LanguageTable* table);
QString FromLanguage(const std::string& bytes);
// Text n of that language; empty when there is none.
QString LanguageText(int n);
std::string ToLanguage(const QString& text);
// A language text (a caption) without its "&" accelerator marks, for labels and headers.
QString WithoutAccelerators(const std::string& caption);
