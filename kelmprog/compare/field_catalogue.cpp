/*
 * Builds, caches and formats the catalogue of configuration fields that comparisons and the sheet
 * read. Build runs every page builder for one model and stable-sorts the result by page.
 * FieldCatalogue keeps one such list per model behind a mutex and hands out references to it.
 * CatalogueBuilder's methods turn a cell description into a CatalogueField, and the remaining
 * functions render captions and values as UTF-8 in the language's words.
 */
#include "compare/field_catalogue.h"

#include "base/texts.h"
#include "common/cp1252.h"
#include "common/language_table.h"
#include "compare/catalogue_builder.h"
#include "config/date_time.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <mutex>

namespace {

std::vector<CatalogueField> Build(ModelKey model) {
    CatalogueBuilder b(model);
    AddPhoneNumbersPage(b);
    AddVoiceDialerPage(b);
    AddSmsPageA(b);
    AddSmsPageI(b);
    AddOutputsPage(b);
    AddDigitalCommunicatorPage(b);
    AddOtherSettings(b);
    std::vector<CatalogueField> fields = b.Take();
    // A page's fields together, pages in the tree's order; each page in reading order.
    std::stable_sort(fields.begin(), fields.end(), [](const CatalogueField& x, const CatalogueField& y) {
        // Only the page is compared, so stable_sort keeps each page's fields in the order its
        // builder added them.
        return x.Place.Page < y.Place.Page;
    });
    return fields;
}

// A language text in UTF-8, without the "&" that marks a menu or button's key.
std::string Language(const LanguageTable& language, int text) {
    std::string bytes = language.Text(text);
    std::erase(bytes, '&');
    return language.Page().ToUtf8(bytes);
}

std::string TwoDigits(int n) {
    char text[8];
    // Zero-padded to two digits, so 7 gives "07".
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string DateText(TDateTime moment) {
    const DateTimeParts p = DecodeDateTime(moment);
    char text[16];
    // Zero-padded year, month and day, joined by hyphens in that order.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.Year, p.Month, p.Day);
    return text;
}

std::string TimeText(TDateTime moment) {
    const DateTimeParts p = DecodeDateTime(moment);
    return TwoDigits(p.Hour) + ":" + TwoDigits(p.Minute);
}

std::string IntervalText(std::int64_t minutes, const LanguageTable& language) {
    // Splits minutes into whole days, hours of the day and minutes of the hour: 1505 gives 1 day
    // (1505/1440), 1 hour (25 % 24) and 5 minutes (1505 % 60).
    const std::int64_t days = minutes / (24 * 60);
    const std::int64_t hours = minutes / 60 % 24;
    return std::to_string(days) + " " + Language(language, Texts::UnitDays) + " " + std::to_string(hours) +
           " " + Language(language, Texts::UnitHours) + " " + std::to_string(minutes % 60) + " " +
           Language(language, Texts::UnitMinutes);
}

// A value that the page would show as one of a few words, by its number; a value outside
// them (from a file edited by hand) as the number itself.
std::string Choice(std::int64_t value, std::initializer_list<int> texts, const LanguageTable& language) {
    // The value indexes the list of texts. With three texts, 0 to 2 pick a word, while 3 or -1
    // print as the number.
    if (value >= 0 && value < std::int64_t(texts.size()))
        return Language(language, *(texts.begin() + value));
    return std::to_string(value);
}

} // namespace

CaptionText Numbered(int text, int n) {
    return {text, " " + std::to_string(n)};
}

FieldCondition Always() {
    return [](const Tag_GlobalBuffer&) { return true; };
}

// A field the model does not keep gets an empty condition, which the catalogue reads as never
// stored; otherwise the given condition decides.
FieldCondition KeptIf(bool modelKeeps, FieldCondition condition) {
    return modelKeeps ? std::move(condition) : FieldCondition();
}

void CatalogueBuilder::AddCell(std::string key, const Cell& cell, CaptionText group, CaptionText row,
                               CaptionText column, ValueKind kind, FieldReader read, FieldCondition stored) {
    CatalogueField f;
    f.Key = std::move(key);
    // A cell the page does not show keeps its page but gets an empty widget and a row and column
    // of -1, the form FieldPlace uses for a field this model does not show.
    f.Place = {cell.Page, cell.OnPage ? cell.Widget : "", cell.OnPage ? cell.Row : -1,
               cell.OnPage ? cell.Column : -1};
    f.Group = std::move(group);
    f.Row = std::move(row);
    f.Column = std::move(column);
    f.Kind = kind;
    f.Read = std::move(read);
    f.Stored = std::move(stored);
    f.Shown = cell.OnPage;
    m_fields.push_back(std::move(f));
}

void CatalogueBuilder::AddBox(std::string key, ConfigPage page, std::string widget, bool onPage,
                              CaptionText group, CaptionText caption, ValueKind kind, FieldReader read,
                              FieldCondition stored) {
    // A box is a cell with no row or column and an empty row caption. Its caption goes in the
    // Column slot, where CatalogueField keeps a box's caption.
    AddCell(std::move(key), {page, std::move(widget), -1, -1, onPage}, std::move(group), {},
            std::move(caption), kind, std::move(read), std::move(stored));
}

const std::vector<CatalogueField>& FieldCatalogue(ModelKey model) {
    // Three models at most; each list is built once and never changes afterwards.
    static std::mutex lock;
    static std::map<std::pair<bool, bool>, std::vector<CatalogueField>> built;
    const std::lock_guard guard(lock);
    const auto key = std::make_pair(model.VariantI, model.VariantI ? false : model.Firmware11);
    auto it = built.find(key);
    // The list is built with the lock held, so concurrent first requests for a model build it only
    // once. The returned reference stays valid because std::map never moves its elements.
    if (it == built.end())
        it = built.emplace(key, Build({key.first, key.second})).first;
    return it->second;
}

const std::vector<CustomerField>& CustomerCatalogue() {
    using R = const CustomerRecord&;
    using N = const std::string&;
    // Built on the first call and shared afterwards. Each reader takes the record and the
    // archive's note; only the Note entry reads the note, and TipoCentrale is the only numeric
    // field.
    static const std::vector<CustomerField> fields = {
        {"Nome", {Texts::CustomerName, {}}, ValueKind::Text, [](R c, N) { return Text(c.Nome.str()); }},
        {"Indirizzo",
         {Texts::CustomerAddress, {}},
         ValueKind::Text,
         [](R c, N) { return Text(c.Indirizzo.str()); }},
        {"Comune", {Texts::CustomerTown, {}}, ValueKind::Text, [](R c, N) { return Text(c.Comune.str()); }},
        {"Telefono",
         {Texts::CustomerPhone, {}},
         ValueKind::Text,
         [](R c, N) { return Text(c.Telefono.str()); }},
        {"DescrImpianto",
         {Texts::CustomerInstallation, {}},
         ValueKind::Text,
         [](R c, N) { return Text(c.DescrImpianto.str()); }},
        {"TelCentrale",
         {Texts::CustomerSimNumber, {}},
         ValueKind::Text,
         [](R c, N) { return Text(c.TelCentrale.str()); }},
        {"CodiceCliente",
         {Texts::CustomerCode, {}},
         ValueKind::Text,
         [](R c, N) { return Text(c.CodiceCliente.str()); }},
        {"TipoCentrale",
         {Texts::DeviceTypeCaption, {}},
         ValueKind::Number,
         [](R c, N) { return Number(c.TipoCentrale); }},
        {"Rel_firmware",
         {Texts::FirmwareLabel, {}},
         ValueKind::Text,
         [](R c, N) { return Text(c.Rel_firmware.str()); }},
        {"Note", {Texts::CustomerNotes, {}}, ValueKind::Text, [](R, N note) { return Text(note); }},
    };
    return fields;
}

int PageCaptionText(ConfigPage page) {
    switch (page) {
    case ConfigPage::PhoneNumbers:
        return Texts::PagePhoneNumbers;
    case ConfigPage::VoiceDialer:
        return Texts::PageVoiceDialer;
    case ConfigPage::Sms:
        return Texts::PageSms;
    case ConfigPage::Outputs:
        return Texts::PageOutputs;
    case ConfigPage::DigitalCommunicator:
        return Texts::PageDigitalCommunicator;
    case ConfigPage::Customer:
        return Texts::CustomerFormCaption;
    case ConfigPage::Other:
        return Texts::PageOther;
    }
    // Reached only for a value outside the enum's named members, which falls back to the Other
    // caption.
    return Texts::PageOther;
}

std::string CaptionUtf8(const CaptionText& caption, const LanguageTable& language) {
    // A caption whose Text is 0 is its suffix alone. The suffix is converted from Windows-1252, so
    // Numbered(text, 3) reads as the text followed by " 3".
    return (caption.Text != 0 ? Language(language, caption.Text) : std::string()) +
           Cp1252ToUtf8(caption.Suffix);
}

std::string ValueUtf8(ValueKind kind, const FieldValue& value, const LanguageTable& language) {
    switch (kind) {
    case ValueKind::Text:
        // Text values are Windows-1252 and are converted; an empty text shows the language's word
        // for empty rather than nothing.
        return value.Text.empty() ? Language(language, Texts::ValueEmpty) : Cp1252ToUtf8(value.Text);
    case ValueKind::Tick:
        return Language(language, value.Number != 0 ? Texts::ValueYes : Texts::ValueNo);
    case ValueKind::Polarity:
        // Polarity shows the same letters in every language.
        return value.Number != 0 ? "H" : "L";
    case ValueKind::Number:
        return std::to_string(value.Number);
    case ValueKind::OneBased:
        // OneBased values are stored from 0, so a stored 0 shows as 1.
        return std::to_string(value.Number + 1);
    case ValueKind::SmsChoice:
        // 0 means no SMS; any other value n shows as the SMS caption followed by n, so 2 shows as
        // that caption and "2".
        return value.Number == 0 ? Language(language, Texts::SmsNone)
                                 : Language(language, Texts::SmsTexts) + std::to_string(value.Number);
    case ValueKind::AnswerMode:
        return Choice(value.Number,
                      {Texts::VoiceModeOnAnswer, Texts::VoiceModeAfterRing, Texts::VoiceModeAfterDial},
                      language);
    case ValueKind::Confirmation:
        return Choice(value.Number, {Texts::ConfirmNone, Texts::ConfirmSms, Texts::ConfirmCall}, language);
    case ValueKind::Priority:
        return Choice(value.Number, {Texts::PriorityNormal, Texts::PriorityHigh}, language);
    case ValueKind::Interval:
        return IntervalText(value.Number, language);
    case ValueKind::Date:
    case ValueKind::Time:
        // Date and Time show the text their reader stored; Number is not used.
        return value.Text;
    }
    // Reached only for a kind outside the enum's named members.
    return value.Text;
}

std::string DatePartText(TDateTime moment) {
    return DateText(moment);
}

std::string TimePartText(TDateTime moment) {
    return TimeText(moment);
}
