/*
 * Tests how a branding file (PERSONAL.INI) is loaded. Without a file, the built-in names and texts
 * are used. A file is accepted only when its Password equals BrandingCheckValue over the file's
 * device names and its Logo, Firm and Modem texts; an accepted file then renames device types.
 * WriteBranding makes such files, and the tests compare the accepted and the refused results.
 */
#include "common/branding.h"
#include "common/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {
// Writes a branding file whose check value matches what it holds (unless told otherwise).
std::string WriteBranding(const TempDir& dir, const std::string& body, int passwordDelta = 0) {
    // The first write has no Password line, so reading it back gives exactly the names and texts
    // the loader will check, not the body as typed.
    const std::string path = dir.Write("PERSONAL.INI", "[Personal]\r\n" + body);
    int ignored = 0;
    const Branding read = ReadBrandingFile(path, &ignored);
    // A passwordDelta of 1 makes the stored value one off the right one, which must be enough for
    // the loader to refuse the file.
    const int password =
        BrandingCheckValue(read.DeviceTypeNames, read.Texts.Logo, read.Texts.Firm, read.Texts.Modem) +
        passwordDelta;
    // This overwrites the same path and appends Password after the body, so the file that is
    // returned differs from the first write only by that line.
    return dir.Write("PERSONAL.INI",
                     "[Personal]\r\n" + body + "Password=" + std::to_string(password) + "\r\n");
}
} // namespace

TEST(Branding, DefaultsWithoutAFile) {
    TempDir dir;
    const Branding b = LoadBranding(dir / "PERSONAL.INI");
    EXPECT_FALSE(b.Accepted);
    // Codes run from 0 to 52. Some of them, such as 6 and 49, have an empty name by default.
    ASSERT_EQ(b.DeviceTypeNames.size(), 53u);
    const std::pair<int, const char*> expected[] = {
        {0, "Vintrax"},  {2, "Melvane40-Palvo840"}, {12, "Palvo4-Melvane4"}, {21, "KELM-A"}, {22, "KELM-I"},
        {29, "QYX8G W"}, {50, "Q725 - 2"},          {52, "Q725 - 8"},        {6, ""},        {49, ""}};
    for (const auto& [code, name] : expected)
        EXPECT_EQ(b.DeviceTypeNames[code], name) << code;
    EXPECT_EQ(b.Texts.Modem, "PalvoMod");
    EXPECT_EQ(b.Texts.Firm, "Quorvan Security srl");
    EXPECT_EQ(b.Texts.Logo, "");
}

// One KELM key renames both codes 21 and 22. A device name the file lacks becomes empty instead of
// keeping its default, but Modem keeps its default text.
TEST(Branding, AcceptedFileRenamesAndLeavesMissingKeysEmpty) {
    TempDir dir;
    const auto path =
        WriteBranding(dir, "KELM=Brand GSM\r\n8ZONEPLASTICA=Brand 8\r\nFirm=Brand Ltd\r\nLogo=b.bmp\r\n");
    const Branding b = LoadBranding(path);
    ASSERT_TRUE(b.Accepted);
    EXPECT_EQ(b.DeviceTypeNames[21], "Brand GSM");
    EXPECT_EQ(b.DeviceTypeNames[22], "Brand GSM");
    EXPECT_EQ(b.DeviceTypeNames[0], "Brand 8");
    EXPECT_EQ(b.DeviceTypeNames[2], "");  // no "40ZONE"
    EXPECT_EQ(b.DeviceTypeNames[50], ""); // never read from the file
    EXPECT_EQ(b.Texts.Firm, "Brand Ltd");
    EXPECT_EQ(b.Texts.Modem, "PalvoMod");
}

// A check value that is wrong by one and a file with no Password line are both refused. Every
// default then stays, even for keys the file sets.
TEST(Branding, WrongOrMissingCheckValueIgnoresTheWholeFile) {
    TempDir dir;
    for (const auto& path : {WriteBranding(dir, "KELM=Brand\r\nFirm=X\r\n", 1),
                             dir.Write("PERSONAL.INI", "[Personal]\r\nKELM=Brand\r\n")}) {
        const Branding b = LoadBranding(path);
        EXPECT_FALSE(b.Accepted);
        EXPECT_EQ(b.DeviceTypeNames[21], "KELM-A");
        EXPECT_EQ(b.Texts.Firm, "Quorvan Security srl");
    }
}

// The value must change with each of Logo, Firm and a device name. It must also depend on which
// field holds a text, not only on the text itself.
TEST(Branding, CheckValueDependsOnEveryCheckedText) {
    DeviceTypeNameTable names = DefaultDeviceTypeNames();
    const auto base = BrandingCheckValue(names, "", "F", "M");
    EXPECT_NE(BrandingCheckValue(names, "L", "F", "M"), base);
    EXPECT_NE(BrandingCheckValue(names, "", "G", "M"), base);
    names[21] = "Other";
    EXPECT_NE(BrandingCheckValue(names, "", "F", "M"), base);
    // Moving text between fields must change it too.
    EXPECT_NE(BrandingCheckValue(DefaultDeviceTypeNames(), "F", "", "M"), base);
}
