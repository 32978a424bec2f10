// Build-time generator of the run folder's pictures and manuals. Runs on the
// offscreen platform: it needs fonts and painting, not a screen.
#include "lcd_pictures.h"
#include "logo_picture.h"
#include "manual_pdf.h"

#include <CLI/CLI.hpp>
#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App cli{"Generates the pictures and manuals of the run folder."};
    // Exactly one of lcd, logo or manual must be given, which is why the dispatch below runs a
    // single parsed subcommand.
    cli.require_subcommand(1);

    std::string lcdFolder;
    auto* lcd = cli.add_subcommand("lcd", "LCD signal pictures (lcd-sign1..10.bmp, nosign.bmp, none.bmp)");
    lcd->add_option("--out", lcdFolder, "folder to write them into")->required();

    std::string logoPath;
    auto* logo = cli.add_subcommand("logo", "the logo page's picture (PNG)");
    logo->add_option("--out", logoPath, "picture file to write")->required();

    std::string manualIn, manualOut, manualTitle;
    auto* manual = cli.add_subcommand("manual", "a PDF manual from Markdown or HTML");
    manual->add_option("--in", manualIn, "manual source (.md, .html)")->required()->check(CLI::ExistingFile);
    manual->add_option("--out", manualOut, "PDF file to write")->required();
    manual->add_option("--title", manualTitle, "document title (default: the first heading)");

    // On --help or a parse error, this macro returns from main with CLI11's exit code before any
    // Qt object exists.
    CLI11_PARSE(cli, argc, argv);

    // Qt receives only the program name, so the subcommand options never reach QGuiApplication.
    // qtArgc is a variable because Qt keeps a reference to it, so it must outlive app.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QString error;
    if (lcd->parsed())
        error = WriteLcdPictures(QString::fromStdString(lcdFolder));
    else if (logo->parsed())
        error = WriteLogoPicture(QString::fromStdString(logoPath));
    else if (manual->parsed())
        error = RenderManual(QString::fromStdString(manualIn), QString::fromStdString(manualOut),
                             QString::fromStdString(manualTitle));
    // Each writer returns an empty string on success. Any other text is printed with the tool's
    // prefix and gives exit status 1.
    if (!error.isEmpty()) {
        std::cerr << "kelm-assetgen: " << error.toStdString() << '\n';
        return 1;
    }
    return 0;
}
