#pragma once
#include "compare/configuration.h"
#include "compare/field_catalogue.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class LanguageTable;

// What differs between two configurations, field by field through the catalogue. The
// same comparison serves the compare window, remote programming, the note after a
// download and `kelmctl diff`.

struct Difference {
    // A field of the image, or one of the customer's particulars (exactly one is set).
    const CatalogueField* Field = nullptr;
    const CustomerField* Particular = nullptr;
    FieldValue First;
    FieldValue Second;
    // The communicator keeps the field, so a download would show the difference; the
    // others are listed, marked, and not counted.
    bool Kept = false;
};

struct Comparison {
    ModelKey Model;
    std::vector<Difference> Differences; // page by page, each page in reading order
    int Counted() const;
    int Marked() const { return int(Differences.size()) - Counted(); }
    // No difference that the communicator keeps.
    bool Same() const { return Counted() == 0; }
};

// Every field of the two images, read as the model has them.
Comparison CompareImages(const Tag_GlobalBuffer& first, const Tag_GlobalBuffer& second, ModelKey model);
// The images, then the customers' particulars and notes when both sides have a customer.
Comparison CompareConfigurations(const Configuration& first, const Configuration& second, ModelKey model);

// A difference in the installer's words (UTF-8).
struct DifferenceText {
    std::string Key; // the field's path, as the JSON files name it
    ConfigPage Page;
    std::string PageCaption; // "Phone numbers"
    std::string Caption;     // "No. 3 — Number"
    std::string First;
    std::string Second;
    bool Kept = false;
};
DifferenceText Describe(const Difference& difference, const LanguageTable& language);
// "Phone numbers — No. 3 — Number: +39 0112 → +39 0113", and the mark of a field the
// communicator does not keep.
std::string DifferenceLine(const DifferenceText& text, const LanguageTable& language);

// {"same": ..., "counted": n, "marked": m, "differences": [{"key", "page", "caption",
// "first", "second", "kept"}]}
nlohmann::ordered_json ComparisonToJson(const Comparison& comparison, const LanguageTable& language);
