#include "app/panel_layout.h"

#include <gtest/gtest.h>

namespace {
PanelState Pinned(bool customers) {
    PanelState s;
    s.Choice.CustomersShown = customers;
    s.Visible = {true, customers, true};
    return s;
}
} // namespace

TEST(PanelLayout, UnpinningDecidesTheColumnByTheCustomerPanel) {
    struct Case {
        bool customers;
        bool columnAfter;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        PanelState s = Pinned(c.customers);
        UnpinFolders(s);
        EXPECT_FALSE(s.Visible.Tree);
        EXPECT_EQ(s.Visible.Customers, c.customers);
        EXPECT_EQ(s.Visible.LeftColumn, c.columnAfter) << "customers " << c.customers;
        EXPECT_TRUE(s.PageButtonDropDown);
        EXPECT_TRUE(s.Choice.FoldersAutoHide);
    }
}

TEST(PanelLayout, PinningBringsEverythingBack) {
    PanelState s = Pinned(false);
    UnpinFolders(s);
    PinFolders(s);
    EXPECT_TRUE(s.Visible.Tree);
    EXPECT_TRUE(s.Visible.LeftColumn);
    EXPECT_FALSE(s.Visible.Customers);
    EXPECT_FALSE(s.PageButtonDropDown);
    EXPECT_FALSE(s.Choice.FoldersAutoHide);
}

TEST(PanelLayout, HidingBothPanelsHidesTheColumnAndShowingOneBringsItBack) {
    PanelState s = Pinned(true);
    UnpinFolders(s);
    SetCustomersShown(s, false);
    EXPECT_FALSE(s.Visible.LeftColumn);
    SetCustomersShown(s, true);
    EXPECT_TRUE(s.Visible.LeftColumn);
    EXPECT_TRUE(s.Visible.Customers);
    EXPECT_FALSE(s.Visible.Tree);
}

TEST(PanelLayout, HidingTheCustomersOfAPinnedTreeKeepsTheColumn) {
    PanelState s = Pinned(true);
    SetCustomersShown(s, false);
    EXPECT_TRUE(s.Visible.LeftColumn);
    EXPECT_TRUE(s.Visible.Tree);
    EXPECT_FALSE(s.PageButtonDropDown);
}

TEST(PanelLayout, PoppedOutTreeFloatsOnlyWhenTheColumnWasAway) {
    PanelState alone = Pinned(false);
    UnpinFolders(alone);
    PopOutFolders(alone);
    EXPECT_TRUE(alone.Visible.Tree);
    EXPECT_TRUE(alone.Visible.LeftColumn);
    EXPECT_TRUE(alone.Floating);
    HideFoldersAgain(alone);
    EXPECT_FALSE(alone.Visible.Tree);
    EXPECT_FALSE(alone.Visible.LeftColumn);
    EXPECT_FALSE(alone.Floating);
    EXPECT_TRUE(alone.PageButtonDropDown);

    PanelState beside = Pinned(true);
    UnpinFolders(beside);
    PopOutFolders(beside);
    EXPECT_TRUE(beside.Visible.Tree);
    EXPECT_FALSE(beside.Floating);
    HideFoldersAgain(beside);
    EXPECT_FALSE(beside.Visible.Tree);
    EXPECT_TRUE(beside.Visible.LeftColumn);
}

TEST(PanelLayout, PopOutAndHideDoNothingWhilePinned) {
    PanelState s = Pinned(false);
    PopOutFolders(s);
    HideFoldersAgain(s);
    EXPECT_TRUE(s.Visible.Tree);
    EXPECT_TRUE(s.Visible.LeftColumn);
    EXPECT_FALSE(s.Floating);
}

TEST(PanelLayout, ToggledCustomersLeavePoppedOutTreeOut) {
    PanelState s = Pinned(false);
    UnpinFolders(s);
    PopOutFolders(s);
    SetCustomersShown(s, true);
    EXPECT_TRUE(s.Visible.Tree);
    EXPECT_TRUE(s.Visible.Customers);
    EXPECT_FALSE(s.Floating);
}
