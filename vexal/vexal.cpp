/*
 * Implements the two exported dialogs behind the plain C interface. DoSceltaLingua reads the
 * current language name from the caller's blank-padded buffer and loads that language's texts for
 * the dialog title and button labels. It then lists every language folder found in the search
 * folders and writes the chosen name back. DoABout shows a message box with the title, the firm
 * and an optional logo. Text is converted between Windows-1252 and UTF-8 at the interface.
 */
#include "vexal/vexal.h"

#include "common/cp1252.h"
#include "common/language_code_page.h"
#include "common/language_table.h"
#include "common/program_folders.h"
#include "common/text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {
// A null pointer is treated as an empty string.
QString FromAnsi(const char* text) {
    return QString::fromStdString(Cp1252ToUtf8(text ? text : ""));
}

// Every language a program started here can read, wherever its folder is found.
QStringList LanguageFolders() {
    QStringList names;
    // Folders from every search directory are merged, and a name already seen, compared without
    // regard to case, is skipped, so the first spelling met wins. The merged list is then sorted
    // case-insensitively.
    for (const std::string& dir : LanguageSearchDirs(".", RunningProgramDir(), UserDataDir()))
        for (const QString& name :
             QDir(QString::fromStdString(dir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

// The caller's texts for the dialog's two buttons.
constexpr int kOkText = 94;
constexpr int kCancelText = 95;

// The caller's language, named in the buffer: the caption comes in its code page, and
// the buttons say its words for OK and Cancel when it has them.
struct CallerLanguage {
    LanguageTable Texts;
    // Converts the bytes through whichever code page ReadCallerLanguage set, if it set one.
    QString Shown(const std::string& bytes) const {
        return QString::fromStdString(Texts.Page().ToUtf8(bytes));
    }
};

void ReadCallerLanguage(CallerLanguage& language, const std::string& name) {
    // Empty names, names containing a path separator and ".." are refused, so a name can only pick
    // a folder directly inside a search directory; a refused name leaves the table unfilled.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "..")
        return;
    // The first folder that holds the language, in the order the list above was made.
    for (const std::string& dir : LanguageSearchDirs(".", RunningProgramDir(), UserDataDir())) {
        const std::string folder =
            QDir(QString::fromStdString(dir)).filePath(QString::fromStdString(name)).toStdString();
        const LanguageFile file = ReadLanguageFile(folder, name + ".ln3");
        // A file's code page is taken even when the read fails, and a later folder's file can
        // replace it; only a successful read stops the search.
        if (file.Page)
            language.Texts.SetPage(*file.Page);
        if (file.ok) {
            language.Texts.AssignText(file.Text);
            return;
        }
    }
}

void SetButtonText(QDialogButtonBox& buttons, QDialogButtonBox::StandardButton which, const QString& text) {
    // An empty text keeps the button's standard label.
    if (!text.isEmpty())
        buttons.button(which)->setText(text);
}
} // namespace

VEXAL_API void DoSceltaLingua(const char* /*settingsFile*/, char* buffer, const char* caption) {
    if (!buffer)
        return;
    // The buffer arrives blank-padded, so the spaces are trimmed before the name is looked up or
    // matched.
    const std::string currentName = TrimSpaces(buffer);
    const QString current = QString::fromStdString(Cp1252ToUtf8(currentName));
    CallerLanguage language;
    ReadCallerLanguage(language, currentName);

    QDialog dialog;
    dialog.setWindowTitle(language.Shown(caption ? caption : ""));
    // The list, the buttons and the layout are parented to the dialog, which deletes them when it
    // goes out of scope.
    auto* list = new QListWidget(&dialog);
    list->setObjectName("lbLingue");
    list->addItems(LanguageFolders());
    // MatchFixedString compares without regard to case. With no match the first language is
    // selected, or nothing when the list is empty.
    const auto matches = list->findItems(current, Qt::MatchFixedString);
    list->setCurrentItem(matches.isEmpty() ? list->item(0) : matches.first());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    SetButtonText(*buttons, QDialogButtonBox::Ok, language.Shown(language.Texts.Text(kOkText)));
    SetButtonText(*buttons, QDialogButtonBox::Cancel, language.Shown(language.Texts.Text(kCancelText)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click accepts the dialog, just as OK does.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);

    // Cancel, closing the window or having nothing selected all leave the buffer unchanged.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return;
    const std::string chosen = Utf8ToCp1252(list->currentItem()->text().toStdString());
    // The name is cut to 255 bytes so the terminator always fits in the 256-byte buffer; a longer
    // name loses its tail.
    const std::size_t n = std::min(chosen.size(), std::size_t(VEXAL_LANGUAGE_BUFFER - 1));
    std::memcpy(buffer, chosen.data(), n);
    buffer[n] = '\0';
}

VEXAL_API void DoABout(const char* title, const char* logoPath, const char* firm) {
    QMessageBox box;
    box.setWindowTitle(FromAnsi(title));
    // The title is HTML-escaped before it is wrapped in bold, so markup characters in it show as
    // plain text.
    box.setText(QString("<b>%1</b>").arg(FromAnsi(title).toHtmlEscaped()));
    box.setInformativeText(FromAnsi(firm));
    // An empty path or an unreadable file gives a null pixmap, and then no icon pixmap is set.
    const QPixmap logo(FromAnsi(logoPath));
    if (!logo.isNull())
        box.setIconPixmap(logo);
    box.exec();
}
