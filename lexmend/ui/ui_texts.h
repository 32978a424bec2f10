/*
 * Wraps Lexmend's UTF-8 texts as QStrings, with a Tq overload that replaces %1 to %9 with the
 * given arguments.
 */
#pragma once
#include "lexmend/texts.h"

#include <QString>
#include <QStringList>

// Lexmend's texts as the widgets take them.
inline QString Tq(int n) {
    return QString::fromStdString(Lx(n));
}

inline QString Tq(int n, const QStringList& args) {
    QString text = Tq(n);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A placeholder beyond the argument count stays as written. For example, "%3" with two
        // arguments remains "%3".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const qsizetype k = text[i + 1].unicode() - '1';
            if (k < args.size()) {
                out += args[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

inline QString Qs(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
