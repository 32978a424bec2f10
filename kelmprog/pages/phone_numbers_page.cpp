/*
 * Backs the phone book page. Names and numbers are buffered from Load to Store, and the
 * digits-to-remove value is written only when the user set it. The output ticks write each entry's
 * Uscite bit mask at the click through ClickOutputColumn, which also reserves the output record.
 * The SMS mark is read-only, derived from the inputs' MaskSms bits. Output ticks and hints work
 * only in variant I.
 */
#include "pages/phone_numbers_page.h"

#include "base/texts.h"
#include "common/firmware.h"
#include "common/text.h"
#include "config/image_state.h"
#include "pages/key_rules.h"

#include <algorithm>

namespace {
// Only the first eight entries can carry an input's SMS (MaskSms is one byte).
constexpr int kSmsEntries = 8;
// Output columns kOutput1 to kOutput4 map to bits 0 to 3 of an entry's mask.
constexpr int kOutputColumns = 4;
} // namespace

std::vector<int> ClickOutputColumn(Tag_GlobalBuffer& image, int count, int output, int entry) {
    auto& book = image.NumeriTelefonici;
    const auto bit = [&](int i) { return BitTest(book[std::size_t(i)].Uscite, output); };
    std::vector<int> changed;
    // Records an entry only when its mask really changes, so the result lists just the flipped
    // entries.
    const auto set = [&](int i, bool on) {
        std::uint8_t& mask = book[std::size_t(i)].Uscite;
        const std::uint8_t next = on ? BitSet(mask, output) : BitClear(mask, output);
        if (next != mask)
            changed.push_back(i);
        mask = next;
    };
    // With count 6 and entries 1 to 3 ticked, clicking 2 clears all ticked entries (result {1, 2,
    // 3}), while clicking 3 clears only 3.
    if (bit(entry)) {
        // Removing an entry from the middle of the run would split it: the whole run goes.
        const bool inside = entry > 0 && entry < count - 1 && bit(entry - 1) && bit(entry + 1);
        if (inside)
            for (int i = 0; i < count; ++i)
                set(i, false);
        else
            set(entry, false);
        return changed;
    }
    // The lowest ticked entry, or -1 when the column is empty.
    int lowest = -1;
    for (int i = 0; i < count && lowest < 0; ++i)
        if (bit(i))
            lowest = i;
    // Adding fills the gap to the existing run: with 1 to 3 ticked, clicking 5 sets 4 and 5, and
    // clicking 0 sets only 0.
    if (lowest < 0)
        set(entry, true);
    else if (lowest > entry)
        for (int i = entry; i < lowest; ++i)
            set(i, true);
    else
        for (int i = lowest + 1; i <= entry; ++i)
            set(i, true);
    // Reached only on adding, which always flips the clicked bit.
    image.Uscite[std::size_t(output)].OUTRESERV = 1;
    return changed;
}

bool EntryReceivesSms(const Tag_GlobalBuffer& image, int entry) {
    // Entries 8 and beyond never receive an input SMS.
    if (entry < 0 || entry >= kSmsEntries)
        return false;
    return std::any_of(image.Ingressi.begin(), image.Ingressi.end(),
                       [entry](const Tag_Ingresso& input) { return BitTest(input.MaskSms, entry); });
}

PhoneNumbersPage::PhoneNumbersPage(ImageState& ws) : m_ws(ws) {}

bool PhoneNumbersPage::VariantI() const {
    return m_ws.IsVariantI();
}

int PhoneNumbersPage::EntryCount() const {
    // The row count is one more than PhoneEntryCount, clamped to the book's size, so a stored 9
    // gives 10 rows.
    return std::clamp(m_ws.PhoneEntryCount + 1, 0, int(kPhoneEntries));
}

bool PhoneNumbersPage::DigitsToRemoveEnabled() const {
    return VariantI() || FirmwareAtLeast(m_ws.CurrentCustomer.Rel_firmware.str(), 1.10);
}

void PhoneNumbersPage::Load() {
    const int n = EntryCount();
    // The buffers are sized at Load, so Store writes back only the entries shown then.
    m_names.assign(std::size_t(n), {});
    m_numbers.assign(std::size_t(n), {});
    for (int i = 0; i < n; ++i) {
        m_names[std::size_t(i)] = m_ws.Image.NumeriTelefonici[std::size_t(i)].Descrizione;
        m_numbers[std::size_t(i)] = m_ws.Image.NumeriTelefonici[std::size_t(i)].Numero;
    }
    Prefix = m_ws.Image.Opzioni.Prefisso;
    m_digits = std::clamp(m_ws.Image.Opzioni.CifreRim, 0, kDigitsMax);
    // Cleared so that Store leaves CifreRim alone until SetDigitsToRemove sees a different value.
    // A stored 7 shows as 4 and stays 7.
    m_digitsSet = false;
}

void PhoneNumbersPage::Store() {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_ws.Image.NumeriTelefonici[i].Descrizione = m_names[i];
        m_ws.Image.NumeriTelefonici[i].Numero = m_numbers[i];
    }
    m_ws.Image.Opzioni.Prefisso = Prefix;
    if (m_digitsSet)
        m_ws.Image.Opzioni.CifreRim = m_digits;
}

void PhoneNumbersPage::SetDigitsToRemove(int value) {
    value = std::clamp(value, 0, kDigitsMax);
    if (value == m_digits)
        return;
    m_digits = value;
    m_digitsSet = true;
}

bool PhoneNumbersPage::PrefixAcceptsKey(std::string_view text, char key) {
    return KeyAccepted(KeyRules::DialPrefix, text, key);
}

std::vector<GridColumn> PhoneNumbersPage::Columns() const {
    std::vector<GridColumn> columns = {
        {m_ws.ShownText(Texts::ColumnRowNumber), 23},
        {m_ws.ShownText(Texts::ColumnDescription), 110, true},
        {m_ws.ShownText(Texts::ColumnNumber), 140, true},
        {m_ws.ShownText(Texts::ColumnSmsMark), 34},
    };
    for (int k = 1; k <= kOutputColumns; ++k)
        columns.push_back({m_ws.ShownText(Texts::ColumnOutputPrefix) + std::to_string(k), 34});
    return columns;
}

std::vector<GridBand> PhoneNumbersPage::Bands() const {
    return {{kOutput1, kOutput4, m_ws.ShownText(Texts::BandOutputControl)}};
}

GridCell PhoneNumbersPage::Cell(int row, int column) const {
    const std::size_t r = std::size_t(row);
    GridCell cell;
    switch (column) {
    case kEntry:
        cell.Text = std::to_string(row + 1);
        break;
    case kName:
    case kNumber:
        cell.Kind = CellKind::Text;
        // Guards against rows added after Load, which show empty.
        cell.Text = r < m_names.size() ? (column == kName ? m_names[r] : m_numbers[r]) : std::string();
        cell.Editable = true;
        break;
    case kSmsMark:
        cell.Kind = CellKind::InfoTick;
        cell.Grey = !VariantI() || row >= kSmsEntries;
        cell.Checked = !cell.Grey && EntryReceivesSms(m_ws.Image, row);
        break;
    default:
        cell.Kind = CellKind::Tick;
        cell.Grey = !VariantI();
        cell.Checked = !cell.Grey && BitTest(m_ws.Image.NumeriTelefonici[r].Uscite, column - kOutput1);
        break;
    }
    return cell;
}

std::string PhoneNumbersPage::Hint(int, int column) const {
    if (!VariantI())
        return {};
    // Columns before the output group each have their own hint, and all four output columns share
    // one.
    return m_ws.ShownText(column < kOutput1 ? Texts::HintPhoneEntry + column : Texts::HintPhoneOutputs);
}

bool PhoneNumbersPage::Click(int row, int column) {
    if (!VariantI() || column < kOutput1 || column > kOutput4 || row < 0 || row >= EntryCount())
        return false;
    const std::vector<int> changed = ClickOutputColumn(m_ws.Image, EntryCount(), column - kOutput1, row);
    // True only when some entry's bit flipped.
    return !changed.empty();
}

bool PhoneNumbersPage::AcceptsKey(int, int column, std::string_view text, char key) const {
    switch (column) {
    case kName:
        return KeyAccepted(KeyRules::PhoneName, text, key);
    case kNumber:
        return KeyAccepted(KeyRules::PhoneNumber, text, key);
    default:
        return false;
    }
}

bool PhoneNumbersPage::SetText(int row, int column, const std::string& text) {
    // Only names and numbers of rows buffered at Load can be set, and unchanged text returns
    // false.
    if (row < 0 || std::size_t(row) >= m_names.size() || (column != kName && column != kNumber))
        return false;
    std::string& cell = column == kName ? m_names[std::size_t(row)] : m_numbers[std::size_t(row)];
    if (cell == text)
        return false;
    cell = text;
    return true;
}
