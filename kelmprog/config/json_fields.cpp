/*
 * Converts image records to and from JSON and formats and parses the dates in them. VisitFields
 * walks a record's fields and calls one method per field kind. JsonWriteVisitor stores texts as
 * UTF-8, flags as booleans and dates as ISO text. JsonReadVisitor records each key it reads so
 * Finish can refuse any key no field asked for, and each failed check throws JsonFieldError with
 * the field's dotted path. One ISO parser serves both date kinds: local dates may have no zone and
 * at most milliseconds, while moments may carry an offset and must fall within the year bounds
 * below.
 */
#include "config/json_fields.h"

#include "common/cp1252.h"
#include "common/text.h"
#include "config/date_time.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

using Clock = std::chrono::system_clock;

// Years whose moments a system clock time point holds on every platform we build for.
constexpr int kFirstMomentYear = 1900;
// ParseMoment refuses years outside these bounds before converting anything.
constexpr int kLastMomentYear = 2199;

// Phone numbers and codes travel inside quoted fields of AT commands and records, where
// the writers drop a quote or a line break: a file holding one would be stored as
// something other than what it says, so it is refused instead.
constexpr std::string_view kNumberAndCodeFields[] = {
    "Numero",          "Numero1",       "Numero2",       "Numero3",       "Numero4",
    "NtelChiamataADT", "Telefono",      "TelCentrale",   "Prefisso",      "CodUscSms",
    "CodiceUtente",    "CodiceEvento1", "CodiceEvento2", "CodiceCliente",
};

// Fields are matched by key alone, so a field with one of these names gets the number checks in
// whichever record holds it.
bool IsNumberOrCode(std::string_view name) {
    return std::find(std::begin(kNumberAndCodeFields), std::end(kNumberAndCodeFields), name) !=
           std::end(kNumberAndCodeFields);
}

// Names are one line of a form or a grid cell. A control character in one (a NUL, an
// escape sequence) would be dropped by the record builder, cut a text where the system
// sees a NUL, or drive the terminal that lists it, so it is refused like those in numbers
// and codes. Messages and SMS texts are left as they are.
constexpr std::string_view kNameFields[] = {
    "Nome", "Indirizzo", "Comune", "DescrImpianto", "Descrizione", "Rel_firmware",
};

// Like IsNumberOrCode, this matches by key only, whatever record the field belongs to.
bool IsName(std::string_view name) {
    return std::find(std::begin(kNameFields), std::end(kNameFields), name) != std::end(kNameFields);
}

// The byte is made unsigned first, so bytes above 0x7F index the table correctly, for example 0x1B
// gives "0x1B".
std::string HexByte(char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    return std::string("0x") + kHex[u >> 4] + kHex[u & 0xF];
}

// Nanoseconds keeps the whole fraction, while Date.Millisecond gets only its truncated part;
// FractionDigits lets callers limit precision, and OffsetMinutes is signed, so "-02:30" gives
// -150.
struct IsoParts {
    DateTimeParts Date;
    long long Nanoseconds = 0; // within the second
    int FractionDigits = 0;
    bool HasZone = false;
    int OffsetMinutes = 0;
};

// Reads exactly `digits` ASCII digits and moves `at` past them only on success, so a one-digit
// month or a text that ends early fails.
bool ReadNumberAt(std::string_view text, std::size_t& at, std::size_t digits, int& value) {
    if (text.size() < at + digits)
        return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// YYYY-MM-DDTHH:MM:SS[.f{1,9}][Z|+HH:MM|-HH:MM]
std::optional<IsoParts> ParseIso(std::string_view text) {
    IsoParts p;
    auto& d = p.Date;
    std::size_t at = 0;
    if (!ReadNumberAt(text, at, 4, d.Year) || !Expect(text, at, '-') || !ReadNumberAt(text, at, 2, d.Month) ||
        !Expect(text, at, '-') || !ReadNumberAt(text, at, 2, d.Day) || !Expect(text, at, 'T') ||
        !ReadNumberAt(text, at, 2, d.Hour) || !Expect(text, at, ':') ||
        !ReadNumberAt(text, at, 2, d.Minute) || !Expect(text, at, ':') ||
        !ReadNumberAt(text, at, 2, d.Second))
        return std::nullopt;
    // Each digit is weighted from 100,000,000 down, so ".5" gives 500,000,000 ns and ".123" gives
    // 123,000,000 ns; a tenth digit fails, and so does a dot with no digits.
    if (at < text.size() && text[at] == '.') {
        ++at;
        long long scale = 100'000'000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (++p.FractionDigits > 9)
                return std::nullopt;
            p.Nanoseconds += (text[at++] - '0') * scale;
            scale /= 10;
        }
        if (p.FractionDigits == 0)
            return std::nullopt;
    }
    // Anything after the seconds or fraction must be a zone; "Z" sets HasZone and leaves the
    // offset at 0.
    if (at < text.size()) {
        p.HasZone = true;
        if (text[at] == 'Z') {
            ++at;
        } else if (text[at] == '+' || text[at] == '-') {
            const int sign = text[at++] == '-' ? -1 : 1;
            int hours = 0, minutes = 0;
            if (!ReadNumberAt(text, at, 2, hours) || !Expect(text, at, ':') ||
                !ReadNumberAt(text, at, 2, minutes) || hours > 23 || minutes > 59)
                return std::nullopt;
            p.OffsetMinutes = sign * (hours * 60 + minutes);
        } else {
            return std::nullopt;
        }
    }
    // Trailing characters, even after a valid offset, make the whole text invalid.
    if (at != text.size())
        return std::nullopt;
    // The calendar fields are checked with milliseconds at zero, and the truncated fraction is
    // filled in after the check: 123,456,789 ns gives 123.
    d.Millisecond = 0;
    if (!ValidDateTime(d))
        return std::nullopt;
    d.Millisecond = int(p.Nanoseconds / 1'000'000);
    return p;
}

std::string DateTimeText(const DateTimeParts& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.Year, p.Month, p.Day, p.Hour,
                  p.Minute, p.Second);
    return text;
}

// Zero gives no fraction at all; otherwise nine digits are printed and trailing zero triples are
// dropped down to ".ddd": 120,000,000 gives ".120", and 5,000 gives ".000005".
std::string FractionText(long long nanoseconds) {
    if (nanoseconds == 0)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, ".%09lld", nanoseconds);
    std::string fraction = text;
    // Milliseconds, microseconds or nanoseconds: whichever holds the value.
    while (fraction.size() > 4 && fraction.ends_with("000"))
        fraction.resize(fraction.size() - 3);
    return fraction;
}

} // namespace

// Whole seconds get no fraction; 250 ms gives ".250".
std::string FormatLocalDateTime(TDateTime value) {
    const auto p = DecodeDateTime(value);
    return DateTimeText(p) + FractionText(p.Millisecond * 1'000'000LL);
}

// With at most three fraction digits, Date.Millisecond holds the fraction exactly, so
// EncodeDateTime loses nothing.
std::optional<TDateTime> ParseLocalDateTime(std::string_view text) {
    const auto p = ParseIso(text);
    // The image's moments are wall-clock times without a zone; milliseconds at most.
    if (!p || p->HasZone || p->FractionDigits > 3)
        return std::nullopt;
    return EncodeDateTime(p->Date);
}

std::string FormatMoment(Clock::time_point moment) {
    using namespace std::chrono;
    // floor keeps the remainder in 0..999,999,999 ns, even for moments before the epoch.
    const auto seconds = floor<std::chrono::seconds>(moment);
    const long long nanoseconds = duration_cast<std::chrono::nanoseconds>(moment - seconds).count();
    const std::time_t t = Clock::to_time_t(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // A leap second reported as 60 is written as 59.
    const DateTimeParts p{local.tm_year + 1900,
                          local.tm_mon + 1,
                          local.tm_mday,
                          local.tm_hour,
                          local.tm_min,
                          std::min(local.tm_sec, 59),
                          0};
    // The offset is clamped to within ±23:59, the range ParseIso accepts back; a tm_gmtoff of 3600
    // gives "+01:00".
    const int offset = int(std::clamp(local.tm_gmtoff / 60, -24L * 60 + 1, 24L * 60 - 1));
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                  std::abs(offset) % 60);
    return DateTimeText(p) + FractionText(nanoseconds) + zone;
}

std::optional<Clock::time_point> ParseMoment(std::string_view text) {
    const auto p = ParseIso(text);
    if (!p || p->Date.Year < kFirstMomentYear || p->Date.Year > kLastMomentYear)
        return std::nullopt;
    const auto& d = p->Date;
    long long seconds = 0;
    // With a zone, the UTC seconds come straight from the calendar minus the offset, so 10:00 at
    // +01:00 becomes 09:00 UTC.
    if (p->HasZone) {
        seconds =
            DaysSince1970(d) * 86'400 + d.Hour * 3'600 + d.Minute * 60 + d.Second - p->OffsetMinutes * 60LL;
    } else {
        std::tm local{};
        local.tm_year = d.Year - 1900;
        local.tm_mon = d.Month - 1;
        local.tm_mday = d.Day;
        local.tm_hour = d.Hour;
        local.tm_min = d.Minute;
        local.tm_sec = d.Second;
        // A tm_isdst of -1 leaves mktime to decide whether daylight saving applies to this local
        // wall time.
        local.tm_isdst = -1;
        seconds = std::mktime(&local);
    }
    // duration_cast truncates the nanoseconds if the clock's tick is coarser.
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds(seconds) + std::chrono::nanoseconds(p->Nanoseconds)));
}

// The image holds Windows-1252 text, and JSON carries it as UTF-8.
void JsonWriteVisitor::Text(const char* name, const std::string& text) {
    m_object[name] = Cp1252ToUtf8(text);
}

// Anything other than an object is refused at once; at the top level the path reads "(top level)".
JsonReadVisitor::JsonReadVisitor(const Json& value, std::string path)
    : m_object(value), m_path(std::move(path)) {
    if (!m_object.is_object())
        throw JsonFieldError((m_path.empty() ? std::string("(top level)") : m_path) + ": expected an object");
}

// "Uscite[2]" and "Conferma" give "Uscite[2].Conferma"; at the top level the result is just the
// name.
std::string JsonReadVisitor::PathOf(const char* name) const {
    return m_path.empty() ? std::string(name) : m_path + "." + name;
}

void JsonReadVisitor::Fail(const char* name, const std::string& what) const {
    throw JsonFieldError(PathOf(name) + ": " + what);
}

// Only keys found here count as known, so Finish accepts exactly the keys the visitor asked for.
const Json& JsonReadVisitor::Field(const char* name) {
    const auto it = m_object.find(name);
    if (it == m_object.end())
        Fail(name, "missing");
    m_known.emplace_back(name);
    return *it;
}

// Must run after every field has been read; the first unlisted key in object order is reported.
void JsonReadVisitor::Finish() const {
    for (const auto& [key, value] : m_object.items())
        if (std::find(m_known.begin(), m_known.end(), key) == m_known.end())
            Fail(key.c_str(), "unknown key");
}

// The checks run in order: type, fit in Windows-1252, quotes and line breaks for numbers and
// codes, then control characters. Capacity is measured after conversion, so "é" counts as one
// character, and npos means no limit. The reported position counts from 1.
std::string JsonReadVisitor::ReadText(const char* name, std::size_t capacity) {
    const Json& value = Field(name);
    if (!value.is_string())
        Fail(name, "expected a text");
    const auto& utf8 = value.get_ref<const std::string&>();
    if (!FitsCp1252(utf8))
        Fail(name, "character not in Windows-1252");
    std::string text = Utf8ToCp1252(utf8);
    const bool numberOrCode = IsNumberOrCode(name);
    if (numberOrCode && text.find_first_of("\"\r\n") != std::string::npos)
        Fail(name, "a number or code cannot hold a quote or a line break");
    if (numberOrCode || IsName(name))
        if (const std::size_t at = FindControlCharacter(text); at != std::string::npos)
            Fail(name, std::string(numberOrCode ? "a number or code" : "a name") +
                           " cannot hold a control character (" + HexByte(text[at]) + " at character " +
                           std::to_string(at + 1) + ")");
    if (text.size() > capacity)
        Fail(name, "text longer than " + std::to_string(capacity) + " characters");
    return text;
}

// Only JSON booleans are accepted; 0 and 1 are refused.
bool JsonReadVisitor::ReadFlag(const char* name) {
    const Json& value = Field(name);
    if (!value.is_boolean())
        Fail(name, "expected true or false");
    return value.get<bool>();
}

long long JsonReadVisitor::ReadNumber(const char* name, long long min, long long max) {
    const Json& value = Field(name);
    if (!value.is_number_integer())
        Fail(name, "expected a whole number");
    // Non-negative values can come back as unsigned, so they are compared as unsigned to handle
    // values beyond the signed range. When min ≤ 0, any unsigned value already meets it, so that
    // bound is not checked. With a range of 0..255, 300 fails with "number outside 0..255".
    const bool inRange =
        value.is_number_unsigned()
            ? value.get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
                  (min <= 0 || value.get<unsigned long long>() >= static_cast<unsigned long long>(min))
            : value.get<long long>() >= min && value.get<long long>() <= max;
    if (!inRange)
        Fail(name, "number outside " + std::to_string(min) + ".." + std::to_string(max));
    return value.get<long long>();
}

void JsonReadVisitor::Date(const char* name, TDateTime& value) {
    const Json& field = Field(name);
    const auto parsed =
        field.is_string() ? ParseLocalDateTime(field.get_ref<const std::string&>()) : std::nullopt;
    if (!parsed)
        Fail(name, "expected a date and time \"YYYY-MM-DDTHH:MM:SS\" (optionally .mmm)");
    value = *parsed;
}

void JsonReadVisitor::Moment(const char* name, Clock::time_point& value) {
    const Json& field = Field(name);
    const auto parsed = field.is_string() ? ParseMoment(field.get_ref<const std::string&>()) : std::nullopt;
    if (!parsed)
        Fail(name, "expected a date and time \"YYYY-MM-DDTHH:MM:SS\" with an optional offset, years " +
                       std::to_string(kFirstMomentYear) + " to " + std::to_string(kLastMomentYear));
    value = *parsed;
}
