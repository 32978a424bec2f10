/*
 * Compares two configurations by reading each catalogue field from both images and recording only
 * the fields whose values differ, in catalogue order. When both sides have a customer, differences
 * in the particulars follow the image differences. Each difference's Kept flag splits the list
 * into counted and marked entries. Describe turns a difference into captions and value texts, and
 * DifferenceLine and ComparisonToJson render those texts.
 */
#include "compare/comparison.h"

#include "base/texts.h"
#include "common/language_table.h"

#include <algorithm>

namespace {

// Placed between the page, row or group, and column captions, and before the field's caption in a
// line.
constexpr const char* kCaptionSeparator = " \u2014 ";
constexpr const char* kValueArrow = " \u2192 ";

// A field with no Stored predicate is never kept. Otherwise it is kept when either image stores
// it, so one side switching the field off still counts.
bool KeptBy(const CatalogueField& field, const Tag_GlobalBuffer& first, const Tag_GlobalBuffer& second) {
    return field.Stored && (field.Stored(first) || field.Stored(second));
}

// Skipping empty parts avoids a doubled separator. For example, Join("No. 3", "Number") gives "No.
// 3 — Number".
void Join(std::string& text, const std::string& part) {
    if (part.empty())
        return;
    if (!text.empty())
        text += kCaptionSeparator;
    text += part;
}

std::string FieldCaption(const CatalogueField& field, const LanguageTable& language) {
    std::string caption;
    const std::string column = CaptionUtf8(field.Column, language);
    // A grid's cell reads by its row and column; a box by its group, unless the box is
    // the whole group (a group of choices).
    if (field.Row.Empty()) {
        const std::string group = CaptionUtf8(field.Group, language);
        if (group != column)
            Join(caption, group);
    } else {
        Join(caption, CaptionUtf8(field.Row, language));
    }
    Join(caption, column);
    return caption;
}

} // namespace

int Comparison::Counted() const {
    return int(
        std::count_if(Differences.begin(), Differences.end(), [](const Difference& d) { return d.Kept; }));
}

Comparison CompareImages(const Tag_GlobalBuffer& first, const Tag_GlobalBuffer& second, ModelKey model) {
    Comparison result;
    result.Model = model;
    for (const CatalogueField& field : FieldCatalogue(model)) {
        FieldValue a = field.Read(first);
        FieldValue b = field.Read(second);
        // Equal values are dropped, so Differences keeps catalogue order with no gaps.
        if (a == b)
            continue;
        result.Differences.push_back(
            {&field, nullptr, std::move(a), std::move(b), KeptBy(field, first, second)});
    }
    return result;
}

Comparison CompareConfigurations(const Configuration& first, const Configuration& second, ModelKey model) {
    Comparison result = CompareImages(first.Image, second.Image, model);
    // If either side lacks a customer, only the image differences are returned.
    if (!first.Customer || !second.Customer)
        return result;
    for (const CustomerField& field : CustomerCatalogue()) {
        FieldValue a = field.Read(*first.Customer, first.Note);
        FieldValue b = field.Read(*second.Customer, second.Note);
        // Customer differences are always unkept, so they are marked and never make Same() false.
        if (!(a == b))
            result.Differences.push_back({nullptr, &field, std::move(a), std::move(b), false});
    }
    return result;
}

DifferenceText Describe(const Difference& d, const LanguageTable& language) {
    DifferenceText text;
    text.Kept = d.Kept;
    if (d.Field) {
        text.Key = d.Field->Key;
        text.Page = d.Field->Place.Page;
        text.Caption = FieldCaption(*d.Field, language);
        text.First = ValueUtf8(d.Field->Kind, d.First, language);
        text.Second = ValueUtf8(d.Field->Kind, d.Second, language);
    } else {
        // A particular's key is prefixed "Customer." so it stays apart from image paths in the
        // JSON.
        text.Key = "Customer." + d.Particular->Key;
        text.Page = ConfigPage::Customer;
        text.Caption = CaptionUtf8(d.Particular->Caption, language);
        text.First = ValueUtf8(d.Particular->Kind, d.First, language);
        text.Second = ValueUtf8(d.Particular->Kind, d.Second, language);
    }
    text.PageCaption = CaptionUtf8({PageCaptionText(text.Page), {}}, language);
    return text;
}

std::string DifferenceLine(const DifferenceText& text, const LanguageTable& language) {
    std::string line =
        text.PageCaption + kCaptionSeparator + text.Caption + ": " + text.First + kValueArrow + text.Second;
    // An unkept difference gets the translated not-kept mark in parentheses.
    if (!text.Kept)
        line += " (" + CaptionUtf8({Texts::NotKeptMark, {}}, language) + ")";
    return line;
}

nlohmann::ordered_json ComparisonToJson(const Comparison& comparison, const LanguageTable& language) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Counted, marked and same are each recomputed from the list on every call.
    json["same"] = comparison.Same();
    json["counted"] = comparison.Counted();
    json["marked"] = comparison.Marked();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Difference& d : comparison.Differences) {
        const DifferenceText text = Describe(d, language);
        // Every difference is listed, including unkept ones, with its kept flag.
        list.push_back({{"key", text.Key},
                        {"page", text.PageCaption},
                        {"caption", text.Caption},
                        {"first", text.First},
                        {"second", text.Second},
                        {"kept", text.Kept}});
    }
    json["differences"] = std::move(list);
    return json;
}
