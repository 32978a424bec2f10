// The field catalogue against the configuration itself: every field of the image is
// compared, and what it says the communicator keeps is what a trip through the records
// keeps, field for field, for each model.
#include "common/files.h"
#include "compare/comparison.h"
#include "config/image_fields.h"
#include "tests/config/random_images.h"
#include "tests/config/test_image.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

struct Model {
    const char* Name;
    ModelKey Key;
};
const Model kModels[] = {
    {"A 1.0x", {false, false}},
    {"A 1.1x", {false, true}},
    {"I", {true, false}},
};

// Changes the leaf field number `target` of an image (in VisitFields order) to another
// value and names its path; counts the leaves when the target lies beyond them.
class LeafChanger {
public:
    explicit LeafChanger(int target) : m_target(target) {}

    void Text(const char* name, std::string& text) {
        Change(name, [&] { text = Other(text, std::string::npos); });
    }
    template <std::size_t N> void Text(const char* name, FixedText<N>& text) {
        Change(name, [&] { text = Other(text.str(), N); });
    }
    template <class T> void Flag(const char* name, T& flag) {
        Change(name, [&] { flag = !flag; });
    }
    template <class T> void Number(const char* name, T& value, long long min, long long max) {
        Change(name, [&] { value = static_cast<T>(value == max ? min : value + 1); });
    }
    // A day, an hour and a minute later: whichever part of the moment counts changes.
    void Date(const char* name, TDateTime& value) {
        Change(name, [&] { value += 1.0 + 1.0 / 24 + 1.0 / 1440; });
    }
    template <class R, std::size_t N> void Records(const char* name, std::array<R, N>& list) {
        for (std::size_t i = 0; i < N; ++i) {
            const std::string saved = m_prefix;
            m_prefix += std::string(name) + "[" + std::to_string(i) + "].";
            VisitFields(*this, list[i]);
            m_prefix = saved;
        }
    }
    template <class R> void Record(const char* name, R& record) {
        const std::string saved = m_prefix;
        m_prefix += std::string(name) + ".";
        VisitFields(*this, record);
        m_prefix = saved;
    }

    int count = 0;
    std::string changed;

private:
    static std::string Other(const std::string& text, std::size_t capacity) {
        if (text.size() < capacity)
            return text + "7";
        std::string other = text;
        other.back() = other.back() == '7' ? '8' : '7';
        return other;
    }
    template <class F> void Change(const char* name, F change) {
        if (count++ == m_target) {
            change();
            changed = m_prefix + name;
        }
    }

    int m_target;
    std::string m_prefix;
};

// Whether a catalogue key stands for the field of that path: the same, one of its bits, or
// one of the flags joined into a choice ("Opzioni.VoceInLinea+Squillo+Selezione").
bool Covers(const std::string& key, const std::string& path) {
    if (key == path || key.starts_with(path + ".bit"))
        return true;
    const auto plus = key.find('+');
    if (plus == std::string::npos)
        return false;
    const std::string section = key.substr(0, key.rfind('.', plus) + 1);
    std::size_t from = section.size();
    while (from <= key.size()) {
        const auto end = key.find('+', from);
        if (section + key.substr(from, end == std::string::npos ? std::string::npos : end - from) == path)
            return true;
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return false;
}

class Catalogue : public ::testing::TestWithParam<Model> {};
INSTANTIATE_TEST_SUITE_P(Models, Catalogue, ::testing::ValuesIn(kModels), [](const auto& info) {
    return std::string(info.param.Name).substr(0, 1) + (info.param.Key.Firmware11 ? "11" : "");
});

TEST_P(Catalogue, EveryFieldOfTheImageIsCompared) {
    const Tag_GlobalBuffer base = DefaultImage();
    for (int target = 0;; ++target) {
        Tag_GlobalBuffer changed = base;
        LeafChanger changer(target);
        VisitFields(changer, changed);
        if (changer.changed.empty())
            break;
        const Comparison comparison = CompareImages(base, changed, GetParam().Key);
        ASSERT_FALSE(comparison.Differences.empty()) << changer.changed;
        for (const Difference& d : comparison.Differences)
            EXPECT_TRUE(Covers(d.Field->Key, changer.changed))
                << changer.changed << " showed as " << d.Field->Key;
    }
}

TEST_P(Catalogue, KeysAreUniqueAndShownFieldsHaveAPlace) {
    std::set<std::string> keys;
    for (const CatalogueField& f : FieldCatalogue(GetParam().Key)) {
        EXPECT_TRUE(keys.insert(f.Key).second) << f.Key;
        EXPECT_EQ(f.Shown, !f.Place.Widget.empty()) << f.Key;
        EXPECT_FALSE(f.Column.Empty()) << f.Key;
        if (f.Place.Row >= 0) {
            EXPECT_FALSE(f.Row.Empty()) << f.Key;
        }
        // A field the model does not show cannot be kept by its communicator.
        if (!f.Shown) {
            EXPECT_FALSE(f.Stored) << f.Key;
        }
    }
}

// A communicator of the model is given `source` and read back into `start`, as an upload
// and a download do.
Tag_GlobalBuffer ThroughUnit(const Model& model, const Tag_GlobalBuffer& source,
                             const Tag_GlobalBuffer& start, PhoneModule module) {
    if (model.Key.VariantI)
        return ThroughUnitI(source, start, module);
    return ThroughUnitA(source, start, model.Key.Firmware11 ? FirmwareFamily::V11 : FirmwareFamily::V10);
}

Tag_GlobalBuffer RandomImage(const Model& model, RandomSource& r) {
    if (model.Key.VariantI)
        return RandomImageI(r);
    return RandomImageA(r, model.Key.Firmware11 ? FirmwareFamily::V11 : FirmwareFamily::V10);
}

TEST_P(Catalogue, WhatItSaysTheCommunicatorKeepsIsWhatComesBack) {
    const Model& model = GetParam();
    RandomSource r(17);
    for (const PhoneModule module : {PhoneModule::Motorola, PhoneModule::Ericsson}) {
        for (int i = 0; i < 60; ++i) {
            const Tag_GlobalBuffer source = RandomImage(model, r);
            // A variant I download starts from a reset image; variant A's reads into the
            // working one.
            const Tag_GlobalBuffer before = model.Key.VariantI ? DefaultImage() : RandomImage(model, r);
            const Tag_GlobalBuffer unit = ThroughUnit(model, source, before, module);
            // Every field marked as kept came back as it was sent...
            const Comparison sent = CompareImages(source, unit, model.Key);
            for (const Difference& d : sent.Differences)
                ASSERT_FALSE(d.Kept) << "iteration " << i << ": " << d.Field->Key << " did not come back: \""
                                     << d.First.Text << "\" became \"" << d.Second.Text << "\"";
            // ... and everything the trip changed is marked as kept, but what a download
            // writes in place of a value that means nothing (the credit check's interval
            // while it is off, the on-time of a bistable output) and the receiving centres
            // a MOTOROLA module also lists as phone-book entries 96 to 99.
            const Comparison changed = CompareImages(before, unit, model.Key);
            for (const Difference& d : changed.Differences) {
                const std::string& key = d.Field->Key;
                const bool centreEntry = key.starts_with("NumeriTelefonici[9") && key[18] >= '5' &&
                                         key[18] <= '8' && key[19] == ']';
                const bool meaningless = key == "Opzioni.ControlloCredito" || key.ends_with("].TempoOn");
                if (!centreEntry && !meaningless) {
                    ASSERT_TRUE(d.Kept) << "iteration " << i << ": " << key << " came from the unit";
                }
            }
        }
        if (!model.Key.VariantI)
            break;
    }
}

// The README lists the fields a page shows that the communicator never keeps (each once,
// entries numbered as "[n]"), so an installer knows why a comparison marks them.
TEST_P(Catalogue, TheReadmeListsTheFieldsTheCommunicatorNeverKeeps) {
    const std::string readme = ReadFileBytes(SourceDir() + "/README.md").value_or("");
    const std::regex index(R"(\[[0-9]+\])");
    std::set<std::string> missing;
    for (const CatalogueField& f : FieldCatalogue(GetParam().Key))
        if (f.Shown && !f.Stored) {
            const std::string key = std::regex_replace(f.Key, index, "[n]");
            if (readme.find("`" + key + "`") == std::string::npos)
                missing.insert(key);
        }
    for (const std::string& key : missing)
        ADD_FAILURE() << "README.md does not list `" << key << "`";
}

} // namespace
