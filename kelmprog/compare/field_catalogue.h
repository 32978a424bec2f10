#pragma once
#include "compare/configuration.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LanguageTable;

// Every field of the configuration as the installer meets it: on which page, under which
// captions, in which cell, what its value looks like there, and whether the communicator
// keeps it. Comparisons and the configuration sheet read the image only through this list,
// so they say "Phone numbers - No. 3 - Number" where the page says it.

// The pages a field can show on. Customer holds the customer form's particulars; Other
// the fields no page of the model shows.
enum class ConfigPage { PhoneNumbers, VoiceDialer, Sms, Outputs, DigitalCommunicator, Customer, Other };

// How a value reads on the page.
enum class ValueKind {
    Text,         // a text as typed; "(empty)" when there is none
    Tick,         // a tick cell or check box: yes or no
    Polarity,     // "L" or "H"
    Number,       // a count as the page shows it
    OneBased,     // an index shown from 1 (a voice message)
    SmsChoice,    // an SMS text of variant A: "None" or "SMS" and its number
    AnswerMode,   // the voice dialer's start of the message
    Confirmation, // a reserved output's confirmation: none, by SMS, by call
    Priority,     // the SMS priority: normal or high
    Interval,     // minutes, shown as days, hours and minutes
    Date,         // the date part of a moment
    Time,         // the hour and minute of a moment
};

// A caption: a language text (0 for none) followed by a literal part (" 3").
struct CaptionText {
    int Text = 0;
    std::string Suffix;
    bool Empty() const { return Text == 0 && Suffix.empty(); }
};

// Where a field is edited: the page, the control's name on it (the grid or the box), and
// for a grid the cell (data row and column as the page numbers them; -1 for a box). An
// empty Widget: the page does not show the field for this model.
struct FieldPlace {
    ConfigPage Page = ConfigPage::Other;
    std::string Widget;
    int Row = -1;
    int Column = -1;
};

// A value in a form two values can be compared in; Text is Windows-1252.
struct FieldValue {
    std::int64_t Number = 0;
    std::string Text;
    friend bool operator==(const FieldValue&, const FieldValue&) = default;
};

using FieldReader = std::function<FieldValue(const Tag_GlobalBuffer&)>;
using FieldCondition = std::function<bool(const Tag_GlobalBuffer&)>;

struct CatalogueField {
    // The field's path as the JSON files name it ("NumeriTelefonici[2].Numero"); one bit
    // of a mask adds ".bit" and its number, a choice made of several flags joins them.
    std::string Key;
    FieldPlace Place;
    CaptionText Group;  // the box's or grid's group on the page
    CaptionText Row;    // a grid row ("No. 3", "Input 2"); empty for a box
    CaptionText Column; // the grid column or the box
    ValueKind Kind = ValueKind::Text;
    FieldReader Read;
    // Whether the communicator keeps the field: never when empty, otherwise when this
    // holds for at least one of the two configurations (an on-time only counts while its
    // output is timed on one side).
    FieldCondition Stored;
    // Whether the model's pages show it and the model uses it (the sheet prints these).
    bool Shown = true;
};

// The fields of the image for a model, page by page in the pages' order, each page's
// fields in its reading order. Built once per model.
const std::vector<CatalogueField>& FieldCatalogue(ModelKey model);

// The customer's particulars and note, which the archive keeps beside the configuration
// (the communicator none of them).
struct CustomerField {
    std::string Key;
    CaptionText Caption;
    ValueKind Kind;
    std::function<FieldValue(const CustomerRecord&, const std::string& note)> Read;
};
const std::vector<CustomerField>& CustomerCatalogue();

// The language text of a page's caption.
int PageCaptionText(ConfigPage page);
// A caption in UTF-8, in the language's words.
std::string CaptionUtf8(const CaptionText& caption, const LanguageTable& language);
// A value as the page shows it, in UTF-8.
std::string ValueUtf8(ValueKind kind, const FieldValue& value, const LanguageTable& language);
