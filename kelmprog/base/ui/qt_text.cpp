#include "base/ui/qt_text.h"

#include "common/cp1252.h"

QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::string ToCp1252(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

QString WithoutAccelerators(const std::string& caption) {
    return FromCp1252(caption).remove('&');
}
