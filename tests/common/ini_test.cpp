/*
 * Tests IniFile against the behaviour of the Windows profile reader. Section and key names ignore
 * case, values lose surrounding spaces and quotes, and the first of two equal keys wins. A value
 * that is not a number gives the default, and a missing file reads as empty.
 */
#include "common/ini.h"

#include <gtest/gtest.h>

TEST(IniFile, ReadsLikeTheWindowsProfileFunctions) {
    const IniFile ini = IniFile::FromText("; comment\r\n"
                                          "[Personal]\r\n"
                                          "  Firm =  Acme Ltd  \r\n"
                                          "Logo=\"logo.bmp\"\n"
                                          "Password=42\n"
                                          "Password=43\n"
                                          "Bad=x1\n"
                                          "[Other]\n"
                                          "Firm=Other\n");
    EXPECT_EQ(ini.ReadString("personal", "FIRM", ""), "Acme Ltd");
    EXPECT_EQ(ini.ReadString("Personal", "Logo", ""), "logo.bmp");
    // Password appears twice; the first value, 42, is the one read.
    EXPECT_EQ(ini.ReadInteger("Personal", "Password", -1), 42);
    // "x1" is not a whole number, so the default -1 comes back.
    EXPECT_EQ(ini.ReadInteger("Personal", "Bad", -1), -1);
    EXPECT_EQ(ini.ReadString("Personal", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("Other", "Firm", ""), "Other");
    EXPECT_FALSE(ini.HasKey("Personal", "Modem"));
}

TEST(IniFile, MissingFileIsEmpty) {
    EXPECT_EQ(IniFile::Load("/nonexistent/x.ini").ReadString("a", "b", "d"), "d");
}
