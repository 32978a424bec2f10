#pragma once
// Random images of the kind the pages produce, and what a communicator of each kind keeps
// of them: for tests that send configurations through the records and compare them.
#include "config/image_types.h"
#include "config/phone_book_i.h"
#include "config/records_a.h"

#include <random>
#include <string>
#include <string_view>

class RandomSource {
public:
    explicit RandomSource(unsigned seed) : m_engine(seed) {}
    int Int(int min, int max) { return std::uniform_int_distribution<int>(min, max)(m_engine); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    std::uint8_t Byte() { return std::uint8_t(Int(0, 255)); }
    std::string Text(std::string_view alphabet, int minLength, int maxLength) {
        std::string text(std::size_t(Int(minLength, maxLength)), ' ');
        for (auto& c : text)
            c = alphabet[std::size_t(Int(0, int(alphabet.size()) - 1))];
        return text;
    }

private:
    std::mt19937 m_engine;
};

Tag_GlobalBuffer RandomImageA(RandomSource& r, FirmwareFamily family);
// `to` with every field the variant A records and phone book carry taken from `from`.
Tag_GlobalBuffer CarriedA(const Tag_GlobalBuffer& from, Tag_GlobalBuffer to, FirmwareFamily family);
Tag_GlobalBuffer RandomImageI(RandomSource& r);
// `to` with every field the variant I records and phone book carry taken from `from`.
Tag_GlobalBuffer CarriedI(const Tag_GlobalBuffer& from, Tag_GlobalBuffer to, PhoneModule module);

// What the module answers for an entry written as n,number,,TELNUMn (variant A), and
// lists for an entry written as entry,"number",,"label" (variant I).
std::string ReplyLineA(const PhoneEntryText& entry, const Tag_GlobalBuffer& image);
std::string ReplyLineI(const PhoneEntryText& entry);

// `start` after a download from a communicator that `source` was uploaded to: the records
// and phone book built from `source`, read back into `start` as the downloads do.
Tag_GlobalBuffer ThroughUnitA(const Tag_GlobalBuffer& source, Tag_GlobalBuffer start, FirmwareFamily family);
Tag_GlobalBuffer ThroughUnitI(const Tag_GlobalBuffer& source, Tag_GlobalBuffer start, PhoneModule module);
