#pragma once
#include "compare/field_catalogue.h"

#include <string>
#include <utility>
#include <vector>

// What the page builders of the catalogue share: the model they build for, and short
// ways to say which fields it keeps and shows.
class CatalogueBuilder {
public:
    explicit CatalogueBuilder(ModelKey model) : m_model(model) {}

    bool A() const { return !m_model.VariantI; }
    bool A11() const { return A() && m_model.Firmware11; }
    bool I() const { return m_model.VariantI; }

    // A field of a grid: its group, row and column captions, and its cell. `onPage`
    // false: the model's page does not show it (its captions still say where it lives).
    struct Cell {
        ConfigPage Page;
        std::string Widget;
        int Row;
        int Column;
        bool OnPage;
    };
    void AddCell(std::string key, const Cell& cell, CaptionText group, CaptionText row, CaptionText column,
                 ValueKind kind, FieldReader read, FieldCondition stored);
    // A field of a box (an edit, a check box, a group of choices) on a page.
    void AddBox(std::string key, ConfigPage page, std::string widget, bool onPage, CaptionText group,
                CaptionText caption, ValueKind kind, FieldReader read, FieldCondition stored);

    std::vector<CatalogueField> Take() { return std::move(m_fields); }

private:
    ModelKey m_model;
    std::vector<CatalogueField> m_fields;
};

// Conditions on the kept fields.
FieldCondition Always();
// `condition` when the model keeps the field at all, else never.
FieldCondition KeptIf(bool modelKeeps, FieldCondition condition = Always());

inline FieldValue Number(std::int64_t n) {
    return {n, {}};
}
inline FieldValue Text(std::string text) {
    return {0, std::move(text)};
}
// The part of a moment that counts for a date field ("2026-12-15") or a time of day ("12:00").
std::string DatePartText(TDateTime moment);
std::string TimePartText(TDateTime moment);

// "No. 3", "Input 2": a language text, a blank and the number.
CaptionText Numbered(int text, int n);

// The page builders, in the pages' order.
void AddPhoneNumbersPage(CatalogueBuilder& b);
void AddVoiceDialerPage(CatalogueBuilder& b);
void AddSmsPageA(CatalogueBuilder& b);
void AddSmsPageI(CatalogueBuilder& b);
void AddOutputsPage(CatalogueBuilder& b);
void AddDigitalCommunicatorPage(CatalogueBuilder& b);
void AddOtherSettings(CatalogueBuilder& b);
