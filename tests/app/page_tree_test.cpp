#include "app/page_tree.h"
#include "app/workspace.h"
#include "base/customer_record.h"

#include <gtest/gtest.h>

namespace {
struct Expected {
    PageId id;
    int position;
    int captionText;
    int image;
};

void ExpectTree(const PageTreeLayout& tree, const std::vector<Expected>& pages) {
    ASSERT_EQ(tree.Nodes.size(), pages.size() + 1);
    EXPECT_EQ(tree.Nodes[0].Id, PageId::Logo);
    EXPECT_EQ(tree.Nodes[0].Position, 0);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageNode& node = tree.Nodes[i + 1];
        EXPECT_EQ(node.Id, pages[i].id) << "node " << i + 1;
        EXPECT_EQ(node.Position, pages[i].position) << "node " << i + 1;
        EXPECT_EQ(node.CaptionText, pages[i].captionText) << "node " << i + 1;
        EXPECT_EQ(node.Image, pages[i].image) << "node " << i + 1;
    }
}
} // namespace

TEST(PageTree, VariantAHasTheVoiceDialerAndNoDigitalCommunicator) {
    const PageTreeLayout tree = PageTreeFor(kDeviceTypeA);
    EXPECT_EQ(tree.RootCaption, "VR7214-A");
    EXPECT_EQ(tree.PhoneEntryLastIndex, 7);
    EXPECT_FALSE(tree.RemoteAvailable);
    ExpectTree(tree, {{PageId::PhoneNumbers, 1, 109, 1},
                      {PageId::VoiceDialer, 2, 110, 2},
                      {PageId::Sms, 3, 111, 3},
                      {PageId::Outputs, 4, 112, 4},
                      {PageId::CallLists, 5, 113, 5},
                      {PageId::Status, 6, 114, 6}});
}

TEST(PageTree, VariantIHasTheDigitalCommunicatorAndRemoteProgramming) {
    const PageTreeLayout tree = PageTreeFor(kDeviceTypeI);
    EXPECT_EQ(tree.RootCaption, "VR7214-I");
    EXPECT_EQ(tree.PhoneEntryLastIndex, 94);
    EXPECT_TRUE(tree.RemoteAvailable);
    ExpectTree(tree, {{PageId::PhoneNumbers, 1, 109, 1},
                      {PageId::Sms, 2, 111, 3},
                      {PageId::Outputs, 3, 112, 4},
                      {PageId::DigitalCommunicator, 4, 203, 7},
                      {PageId::CallLists, 5, 113, 5},
                      {PageId::Status, 6, 114, 6}});
}

TEST(PageTree, ApplyingTheTreeRecordsThePhoneBookSize) {
    Workspace ws;
    ws.CurrentCustomer.TipoCentrale = kDeviceTypeI;
    ApplyPageTree(ws);
    EXPECT_EQ(ws.PhoneEntryCount, 94);
    ws.CurrentCustomer.TipoCentrale = kDeviceTypeA;
    ApplyPageTree(ws);
    EXPECT_EQ(ws.PhoneEntryCount, 7);
}

TEST(PageTree, NodeAtFindsOnlyPositionsTheVariantHas) {
    const PageTreeLayout a = PageTreeFor(kDeviceTypeA);
    ASSERT_NE(NodeAt(a, 2), nullptr);
    EXPECT_EQ(NodeAt(a, 2)->Id, PageId::VoiceDialer);
    EXPECT_EQ(NodeAt(a, 7), nullptr);
    EXPECT_EQ(NodeAt(a, -1), nullptr);
    EXPECT_EQ(NodeAt(PageTreeFor(kDeviceTypeI), 4)->Id, PageId::DigitalCommunicator);
}
