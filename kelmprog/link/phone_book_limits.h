#pragma once
#include <optional>
#include <string>
#include <string_view>

struct AtLink;

// What the module's phone book can hold, as it answers "AT+CPBR=?": the entry range, the
// longest number and the longest name. A SIM may hold fewer name characters than the
// pages allow (16 where they take 20), and a name too long is refused only at the write,
// half way through an upload; knowing the limits first lets the configuration be checked
// before anything is erased.
struct PhoneBookLimits {
    int First = 0;
    int Last = 0;
    int NumberLength = 0; // 0: the module did not say
    int TextLength = 0;   // 0: the module did not say
    friend bool operator==(const PhoneBookLimits&, const PhoneBookLimits&) = default;
};

// "+CPBR: (1-250),40,14"; also without parentheses ("+CPBR: 1-100,32,16") and without the
// lengths, which some modules leave out for SIM storage. nullopt when the line is none of these.
std::optional<PhoneBookLimits> ParsePhoneBookLimits(std::string_view line);

// Selects the phone-book memory `memory` ("SM", "MT"; nullptr: the one selected now) and
// asks for its limits, on an open port (variant I: in pass-through). nullopt when the
// module refused or did not answer.
std::optional<PhoneBookLimits> QueryPhoneBookLimits(AtLink& link, const char* memory);
