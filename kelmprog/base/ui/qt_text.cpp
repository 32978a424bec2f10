/*
 * Converts code-page bytes to and from QString by way of UTF-8. The Windows-1252 conversions are
 * fixed. The language conversions use the code page of the table given to UseLanguageTexts, or
 * Windows-1252 while none is set. The table is only pointed at and never deleted here, so it must
 * outlive its use.
 */
#include "base/ui/qt_text.h"

#include "common/cp1252.h"
#include "common/language_table.h"

#include <atomic>

namespace {
// Read by the main thread's windows only; set at start-up.
std::atomic<const LanguageTable*> g_language{nullptr};

const CodePage& LanguagePage() {
    const LanguageTable* table = g_language.load();
    return table ? table->Page() : CodePage::Windows1252();
}
} // namespace

QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::string ToCp1252(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

void UseLanguageTexts(const LanguageTable* table) {
    g_language = table;
}

QString FromLanguage(const std::string& bytes) {
    return QString::fromStdString(LanguagePage().ToUtf8(bytes));
}

QString LanguageText(int n) {
    const LanguageTable* table = g_language.load();
    return table ? FromLanguage(table->Text(n)) : QString();
}

std::string ToLanguage(const QString& text) {
    return LanguagePage().FromUtf8(text.toStdString());
}

// Every '&' is removed: "&Open" becomes "Open".
QString WithoutAccelerators(const std::string& caption) {
    return FromLanguage(caption).remove('&');
}
