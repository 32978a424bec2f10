// An installed copy reads the languages the user made with Lexmend, after its own.
#include "base/language.h"
#include "base/paths.h"
#include "common/language_table.h"
#include "common/text.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

TEST(UserLanguages, AnInstalledCopyFindsTheUsersLanguageAfterItsOwn) {
    TempDir installed, user;
    installed.Write("LANGUAGE/English/English.ln3", "00001=File\r\n");
    installed.Write("LANGUAGE/Italiano/Italiano.ln3", "00001=Archivio\r\n");
    user.Write("LANGUAGE/Italiano/Italiano.ln3", "00001=Archivio (mio)\r\n");
    user.Write("LANGUAGE/Magyar/Magyar.ln3", "00001=F\xE1jl\r\n");
    const AppPaths paths = DerivePaths(installed.path(), kDefaultDataPath, PathSeparator(), user.path());
    LanguageTable table;
    EXPECT_TRUE(LoadLanguageFile(table, paths, "Magyar").Error.empty());
    EXPECT_EQ(table.Text(1), "F\xE1jl");
    // Its own folder comes first.
    EXPECT_TRUE(LoadLanguageFile(table, paths, "Italiano").Error.empty());
    EXPECT_EQ(table.Text(1), "Archivio");
    EXPECT_EQ(DefaultLanguageName(paths, "Magyar (Magyarorsz\xE1g)"), "Magyar");
    // A copy started in a folder of its own reads only that folder.
    const AppPaths own = DerivePaths(installed.path(), kDefaultDataPath, PathSeparator());
    EXPECT_FALSE(LoadLanguageFile(table, own, "Magyar").Error.empty());
}
