// What a module's phone book can hold, as modules say it.
#include "link/at_transport.h"
#include "link/board.h"
#include "link/phone_book_limits.h"
#include "tests/link/link_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PhoneBookLimits, TheFormsModulesAnswerIn) {
    struct Case {
        const char* line;
        std::optional<PhoneBookLimits> limits;
    };
    const Case cases[] = {
        {"+CPBR: (1-100),20,17", PhoneBookLimits{1, 100, 20, 17}},
        {"+CPBR: (1-250),40,14", PhoneBookLimits{1, 250, 40, 14}},
        {"+CPBR: 1-100,32,16", PhoneBookLimits{1, 100, 32, 16}}, // without parentheses
        {"+CPBR: (1-200)", PhoneBookLimits{1, 200, 0, 0}},       // lengths left out on SIM storage
        {"+CPBR: (1-100),,14", PhoneBookLimits{1, 100, 0, 14}},
        {"+cpbr: (1 - 100) , 20 , 18", PhoneBookLimits{1, 100, 20, 18}},
        {"+CPBR: (100-1),20,17", std::nullopt},
        {"+CPBR: 1,\"123\",129,\"Ann\"", std::nullopt}, // an entry, not the limits
        {"OK", std::nullopt},
        {"+CPBR: (1-100),20,", PhoneBookLimits{1, 100, 20, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePhoneBookLimits(c.line), c.limits) << c.line;
}

TEST(PhoneBookLimits, ReadFromTheModuleOfEachKind) {
    SimFixture a("A");
    AtLink linkA = a.Link();
    ASSERT_TRUE(AtEnsureOpen(linkA));
    EXPECT_EQ(QueryPhoneBookLimits(linkA, "SM"), (PhoneBookLimits{1, 100, 20, 17}));

    SimFixture motorola("I-motorola");
    AtLink linkI = motorola.Link();
    ASSERT_TRUE(AtEnsureOpen(linkI));
    ASSERT_TRUE(BoardEnter(linkI, false));
    EXPECT_EQ(QueryPhoneBookLimits(linkI, "MT"), (PhoneBookLimits{1, 200, 32, 16}));
    // A memory the module does not have is a refusal, not limits.
    EXPECT_EQ(QueryPhoneBookLimits(linkI, "XX"), std::nullopt);
    BoardLeave(linkI);
}

} // namespace
