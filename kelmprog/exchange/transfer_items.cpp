/*
 * Turns record, phone-book and stored-message numbers into the names an installer reads, and shows
 * a failed transfer's list of such names in one error box. PhoneEntryNameI maps an entry number
 * through the maker's layout in kLayouts to a name counted from the start of its page, so the same
 * number can name different things on different modules.
 */
#include "exchange/transfer_items.h"

#include "base/texts.h"
#include "config/image.h"
#include "config/records_i.h"

namespace {

// Where each maker keeps the numbers, the receiving centres and the schedule.
struct EntryLayout {
    PhoneModule module;
    int firstNumber;
    int firstCentre;
};
// Layout data: on Motorola, entry 101 is phone number 1 and entry 196 is centre 1; on Ericsson
// they start at 1 and 96.
constexpr EntryLayout kLayouts[] = {{PhoneModule::Motorola, 101, 196}, {PhoneModule::Ericsson, 1, 96}};
constexpr int kCentres = 4;

} // namespace

std::string RecordNameA(const AppState& app, int record) {
    return NumberedLabel(app.Language, Texts::RecordLabel, record);
}

std::string RecordNameI(const AppState& app, int record) {
    return app.Text(Texts::RecordLabel) + " PX" + std::to_string(record);
}

std::string PhoneEntryNameA(const AppState& app, int entry) {
    return DefaultPhoneLabel(app.Language, entry);
}

std::string StoredMessageName(const AppState& app, int index) {
    return NumberedLabel(app.Language, Texts::StoredMessageLabel, index);
}

std::string PhoneEntryNameI(const AppState& app, PhoneModule module, int entry) {
    for (const auto& l : kLayouts) {
        if (l.module != module)
            continue;
        // Numbers are tried before centres. Example: Motorola entry 105 gives DefaultPhoneLabel 5,
        // because 105 - 101 + 1 = 5.
        if (entry >= l.firstNumber && entry < l.firstNumber + kPhoneEntriesI)
            return DefaultPhoneLabel(app.Language, entry - l.firstNumber + 1);
        if (entry >= l.firstCentre && entry < l.firstCentre + kCentres)
            return NumberedLabel(app.Language, Texts::CentreLabel, entry - l.firstCentre + 1);
    }
    // Checked after the layouts and for any module, so a module missing from kLayouts still names
    // its schedule; every other entry falls back to the label and the bare number.
    if (entry == kScheduleEntry)
        return app.Text(Texts::ScheduleLabel);
    return app.Text(Texts::PhoneEntryLabel) + " " + std::to_string(entry);
}

// With no items, the box holds only the two text lines.
void ShowFailedItems(AtLink& link, int failureText, int listText, const std::vector<std::string>& items) {
    std::string text = link.ws.Text(failureText) + "\n" + link.ws.Text(listText);
    for (const auto& item : items)
        text += "\n" + item;
    link.ui.ShowMessageText(text, MessageKind::Error, ButtonOk);
}
