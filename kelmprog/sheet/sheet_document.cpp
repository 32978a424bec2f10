/*
 * Turns a configuration into a SheetDocument. BuildSheet fills the title, the customer particulars
 * and the facts, then walks the model's field catalogue page by page in catalogue order.
 * ControlsOf splits each page's shown fields into grids and box groups. Builder renders each
 * control as a table or a list of lines, and when only changed settings are asked for it compares
 * each value with a freshly reset image. Controls with nothing to list are dropped, and a page
 * left with none is marked AllDefault.
 */
#include "sheet/sheet_document.h"

#include "base/texts.h"
#include "common/cp1252.h"
#include "common/language_table.h"
#include "common/text.h"
#include "compare/field_catalogue.h"
#include "config/date_time.h"
#include "config/image.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

std::string Language(const LanguageTable& language, int text) {
    // Passes the text id with an empty suffix, so the caption is the plain translated text.
    return CaptionUtf8({text, {}}, language);
}

// A tick reads as a mark in a table; a value as the page shows it.
std::string CellText(const CatalogueField& field, const FieldValue& value, const LanguageTable& language) {
    // A ticked box shows as a check mark and an unticked one as an empty cell, so a grid of ticks
    // reads at a glance.
    if (field.Kind == ValueKind::Tick)
        return value.Number != 0 ? "\u2713" : "";
    if (field.Kind == ValueKind::Text && value.Text.empty())
        return "";
    return ValueUtf8(field.Kind, value, language);
}

// A date or time of day counts only with the settings beside it: on its own it is the
// moment the configuration was started, never a choice.
bool MomentOnly(const CatalogueField& field) {
    return field.Kind == ValueKind::Date || field.Kind == ValueKind::Time;
}

// The fields of one page's control (a grid, or the boxes of one group).
struct Control {
    bool Grid = false;
    std::string Title;
    std::vector<const CatalogueField*> Fields;
};

std::vector<Control> ControlsOf(const std::vector<const CatalogueField*>& fields,
                                const LanguageTable& language) {
    std::vector<Control> controls;
    std::map<std::string, std::size_t> byKey;
    for (const CatalogueField* f : fields) {
        // A field with a grid row belongs to a grid. Grids are told apart by widget and box groups
        // by their translated caption, so two groups with one caption merge. Controls keep the
        // order of their first field.
        const bool grid = f->Place.Row >= 0;
        const std::string title = CaptionUtf8(f->Group, language);
        const std::string key = grid ? "grid:" + f->Place.Widget : "group:" + title;
        auto [it, added] = byKey.emplace(key, controls.size());
        if (added)
            controls.push_back({grid, title, {}});
        controls[it->second].Fields.push_back(f);
    }
    return controls;
}

// A column no listed row has anything in says nothing (and takes room the others need).
void DropEmptyColumns(SheetTable& table) {
    // Walks from the last column down, so an erase never shifts a column not yet checked, and
    // stops before column 0, the row captions.
    for (std::size_t c = table.Columns.size(); c-- > 1;) {
        const bool empty = std::all_of(table.Rows.begin(), table.Rows.end(),
                                       [c](const auto& row) { return row[c].empty(); });
        if (!empty)
            continue;
        table.Columns.erase(table.Columns.begin() + std::ptrdiff_t(c));
        for (auto& row : table.Rows)
            row.erase(row.begin() + std::ptrdiff_t(c));
        for (auto it = table.Bands.begin(); it != table.Bands.end();) {
            // Keeps each band over its columns: a band starting right of c moves left by one, and
            // a band containing c shrinks and is removed once it is empty. Example: band {First 1,
            // Count 8} with column 3 dropped becomes {1, 7}.
            if (c < it->First) {
                --it->First;
            } else if (c < it->First + it->Count && --it->Count == 0) {
                it = table.Bands.erase(it);
                continue;
            }
            ++it;
        }
    }
}

class Builder {
public:
    Builder(const Configuration& c, const LanguageTable& language, bool onlyChanged)
        : m_image(c.Image), m_language(language), m_onlyChanged(onlyChanged) {
        // The defaults are a reset image in the sheet's language and at the current moment, so
        // defaults that depend on the language or the clock compare as a fresh configuration would
        // hold them now.
        ResetImage(m_defaults, language, NowDateTime());
    }

    bool Changed(const CatalogueField& f) const { return !(f.Read(m_image) == f.Read(m_defaults)); }

    std::optional<SheetTable> Table(const Control& control) const {
        std::vector<int> columns;
        std::map<int, std::string> columnCaption;
        std::map<int, const CatalogueField*> columnField;
        std::map<int, std::string> rowCaption;
        std::map<std::pair<int, int>, const CatalogueField*> cells;
        for (const CatalogueField* f : control.Fields) {
            // columns gets each column index once. The caption maps keep the last field seen for
            // each column and row.
            if (!columnCaption.count(f->Place.Column))
                columns.push_back(f->Place.Column);
            columnCaption[f->Place.Column] = CaptionUtf8(f->Column, m_language);
            columnField[f->Place.Column] = f;
            rowCaption[f->Place.Row] = CaptionUtf8(f->Row, m_language);
            cells[{f->Place.Row, f->Place.Column}] = f;
        }
        std::sort(columns.begin(), columns.end());
        // Column 0 holds the row captions under an empty header, so table column i stands for
        // columns[i - 1].
        SheetTable table{control.Title, {""}, {}, {}};
        // Columns whose captions are one text and a number each stand under a band of
        // that text, with the numbers alone as their headers, as on the page.
        for (const int c : columns) {
            const CaptionText& caption = columnField[c]->Column;
            const std::string band = CaptionUtf8({caption.Text, {}}, m_language);
            // Example: captions Phone 1 to Phone 8 on adjacent columns give one band Phone over
            // eight columns headed 1 to 8. A numbered column after another band's text or after a
            // gap starts a new band.
            const bool numbered = caption.Text != 0 && !caption.Suffix.empty();
            if (numbered && !table.Bands.empty() && table.Bands.back().Text == band &&
                table.Bands.back().First + table.Bands.back().Count == table.Columns.size())
                ++table.Bands.back().Count;
            else if (numbered)
                table.Bands.push_back({table.Columns.size(), 1, band});
            table.Columns.push_back(numbered ? TrimSpaces(caption.Suffix) : columnCaption[c]);
        }
        // A band of one column is only that column's caption.
        std::erase_if(table.Bands, [&](const SheetBand& b) {
            if (b.Count > 1)
                return false;
            // Undoes the banding of a lone numbered column, so its header becomes the full caption
            // again; the -1 accounts for the row captions' column.
            table.Columns[b.First] = columnCaption[columns[b.First - 1]];
            return true;
        });
        for (const auto& [row, caption] : rowCaption) {
            std::vector<std::string> line{caption};
            // In all-settings mode every row is listed. Otherwise a row is listed if any of its
            // cells differs from the default, and Changed stops being called once one does.
            bool changed = !m_onlyChanged;
            for (const int c : columns) {
                const auto cell = cells.find({row, c});
                if (cell == cells.end()) {
                    line.emplace_back();
                    continue;
                }
                line.push_back(CellText(*cell->second, cell->second->Read(m_image), m_language));
                changed = changed || Changed(*cell->second);
            }
            if (changed)
                table.Rows.push_back(std::move(line));
        }
        if (table.Rows.empty())
            return std::nullopt;
        // Empty columns are dropped only when rows were filtered; a listing of all settings keeps
        // every column.
        if (m_onlyChanged)
            DropEmptyColumns(table);
        return table;
    }

    std::optional<SheetGroup> Group(const Control& control) const {
        // Decides whether the group has a real change. Dates and times are left out of this test,
        // since their defaults carry the moment the sheet is built.
        const bool anyChanged = std::any_of(control.Fields.begin(), control.Fields.end(),
                                            [this](const auto* f) { return !MomentOnly(*f) && Changed(*f); });
        SheetGroup group{control.Title, {}};
        for (const CatalogueField* f : control.Fields) {
            // A date or time is listed together with its group's other changes, never on its own.
            const bool listed = !m_onlyChanged || (MomentOnly(*f) ? anyChanged : Changed(*f));
            if (!listed)
                continue;
            std::string caption = CaptionUtf8(f->Column, m_language);
            // A box whose caption is the group's title would repeat it, so its line goes without a
            // caption.
            if (caption == group.Title)
                caption.clear();
            group.Lines.push_back({caption, ValueUtf8(f->Kind, f->Read(m_image), m_language)});
        }
        if (group.Lines.empty())
            return std::nullopt;
        // A group that is one setting (a check box, a choice) reads as that one line.
        if (group.Lines.size() == 1 && group.Lines[0].Caption.empty())
            std::swap(group.Lines[0].Caption, group.Title);
        // After the swap the title is empty, so SheetHtml prints no heading and the one line
        // carries the group's name.
        return group;
    }

private:
    const Tag_GlobalBuffer& m_image;
    Tag_GlobalBuffer m_defaults;
    const LanguageTable& m_language;
    bool m_onlyChanged;
};

std::vector<SheetLine> Particulars(const Configuration& c, const LanguageTable& language) {
    std::vector<SheetLine> lines;
    if (!c.Customer)
        return lines;
    for (const CustomerField& f : CustomerCatalogue()) {
        // The device type and firmware are the communicator's, among the facts.
        if (f.Key == "TipoCentrale" || f.Key == "Rel_firmware")
            continue;
        const FieldValue value = f.Read(*c.Customer, c.Note);
        // Empty fields are left out; the rest are converted from CP1252.
        if (!value.Text.empty())
            lines.push_back({CaptionUtf8(f.Caption, language), Cp1252ToUtf8(value.Text)});
    }
    return lines;
}

} // namespace

SheetDocument BuildSheet(const Configuration& configuration, ModelKey model, const LanguageTable& language,
                         const SheetOptions& options) {
    SheetDocument sheet;
    sheet.Title = Language(language, Texts::SheetTitle);
    sheet.Scope = Language(language, options.OnlyChanged ? Texts::SheetOnlyChanged : Texts::SheetAll);
    sheet.PageWord = Language(language, Texts::SheetPageOf);
    sheet.AllDefaultNote = Language(language, Texts::SheetAllDefault);
    sheet.Particulars = Particulars(configuration, language);
    sheet.Footer = configuration.Label;
    // The facts' order matters: WriteSheetPdf takes the second fact, the program, as the PDF's
    // creator.
    sheet.Facts.push_back({Language(language, Texts::SheetPrinted), options.Printed});
    sheet.Facts.push_back({Language(language, Texts::SheetProgram), options.Program});
    std::string communicator = options.Model;
    // The firmware release follows the model name after a space, but only when the customer data
    // has one.
    if (configuration.Customer && !configuration.Customer->Rel_firmware.empty())
        communicator += " " + Cp1252ToUtf8(configuration.Customer->Rel_firmware.str());
    sheet.Facts.push_back({Language(language, Texts::SheetCommunicator), communicator});
    std::string module;
    // Joins the non-empty module parts with commas; with none, the fact is left out.
    for (const std::string& part : options.Module)
        if (!part.empty())
            module += (module.empty() ? "" : ", ") + part;
    if (!module.empty())
        sheet.Facts.push_back({Language(language, Texts::SheetModule), module});

    const Builder builder(configuration, language, options.OnlyChanged);
    std::map<ConfigPage, std::vector<const CatalogueField*>> pages;
    std::vector<ConfigPage> order;
    // Pages keep the order in which the catalogue first shows them; hidden fields take no part.
    for (const CatalogueField& f : FieldCatalogue(model)) {
        if (!f.Shown)
            continue;
        if (!pages.count(f.Place.Page))
            order.push_back(f.Place.Page);
        pages[f.Place.Page].push_back(&f);
    }
    for (const ConfigPage page : order) {
        SheetSection section;
        section.Page = Language(language, PageCaptionText(page));
        for (Control control : ControlsOf(pages[page], language)) {
            // A grid that is the whole page ("Outputs" on the outputs page) needs no title.
            if (control.Title == section.Page)
                control.Title.clear();
            if (control.Grid) {
                if (auto table = builder.Table(control))
                    section.Tables.push_back(std::move(*table));
            } else if (auto group = builder.Group(control)) {
                section.Groups.push_back(std::move(*group));
            }
        }
        // Set whenever nothing on the page was listed, so the paper prints the all-default note
        // instead.
        section.AllDefault = section.Tables.empty() && section.Groups.empty();
        sheet.Sections.push_back(std::move(section));
    }
    return sheet;
}
