#pragma once
#include "compare/configuration.h"

#include <string>
#include <utility>
#include <vector>

class LanguageTable;

// The configuration sheet an installer leaves with the customer or files: the customer's
// particulars, a few facts (date, program, communicator), then each page's settings in the
// page's own captions, grids as tables and boxes as lists. Every text is UTF-8 in the
// chosen language; paper and PDF are sheet/ui's.

struct SheetLine {
    std::string Caption;
    std::string Value;
};

// A heading over a run of columns (the page's band: "Phone numbers" over 1 to 8).
struct SheetBand {
    std::size_t First = 0;
    std::size_t Count = 0;
    std::string Text;
};

// A grid of a page: its title, the column captions (the first for the rows' captions),
// the bands over them and one row per grid row listed.
struct SheetTable {
    std::string Title;
    std::vector<std::string> Columns;
    std::vector<SheetBand> Bands;
    std::vector<std::vector<std::string>> Rows;
};

// A group of boxes of a page.
struct SheetGroup {
    std::string Title;
    std::vector<SheetLine> Lines;
};

struct SheetSection {
    std::string Page;
    std::vector<SheetTable> Tables;
    std::vector<SheetGroup> Groups;
    // Only changed settings were asked for, and this page has none.
    bool AllDefault = false;
};

struct SheetDocument {
    std::string Title;
    std::string Scope; // all settings, or only those that differ from the defaults
    std::vector<SheetLine> Particulars;
    std::vector<SheetLine> Facts;
    std::vector<SheetSection> Sections;
    std::string AllDefaultNote; // what a page without changed settings says
    std::string PageWord;       // "Page", for the page numbers
    std::string Footer;         // the customer's name, on every page
};

struct SheetOptions {
    bool OnlyChanged = true;
    std::string Printed;             // the date and time, as the locale writes them
    std::string Program;             // the program and its version
    std::string Model;               // the communicator's model name
    std::vector<std::string> Module; // what is known of the communicator's module (maker, model, IMEI ...)
};

// The sheet of a configuration read as `model`. A value a setting has in a freshly reset
// configuration (in the sheet's language) is its default.
SheetDocument BuildSheet(const Configuration& configuration, ModelKey model, const LanguageTable& language,
                         const SheetOptions& options);
