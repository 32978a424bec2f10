#pragma once
#include "config/image_types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Variant I keeps its configuration as seventeen SMS records PX1 to PX17:
// PX1 outputs 1-4, PX2 SMS numbers of the inputs, PX3 options, PX4 Contact ID events,
// the odd PX5..PX17 the activation texts of inputs 1-7, the even PX6..PX16 the restore
// texts of inputs 1-6.
inline constexpr int kPxRecords = 17;
inline constexpr int kPhoneEntriesI = 95;

using PxTexts = std::array<std::string, kPxRecords>;
// Records as read back; a record that was not found is nullopt and is skipped.
using PxRecords = std::array<std::optional<std::string>, kPxRecords>;

// PX1 first. An empty text is a record with nothing to store.
PxTexts BuildPxRecords(const Tag_GlobalBuffer& image);
// Applies the records that are present, PX1 first.
void ParsePxRecords(Tag_GlobalBuffer& image, const PxRecords& records);
// Applies one record PXn (1..17).
void ParsePxRecord(Tag_GlobalBuffer& image, int n, std::string_view text);

// The first unbroken run of phone-book entries (1..95) that may switch output `output`
// (0-based): first and last entry, both 0 when none may.
struct EntryRun {
    int First = 0;
    int Last = 0;
};
EntryRun FirstEntryRun(const Tag_GlobalBuffer& image, int output);
