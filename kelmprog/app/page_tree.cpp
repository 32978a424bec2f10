/*
 * Builds the main window's page tree for a device type from one table. The root (logo) node comes
 * first, then each page the variant has, ordered by tree position, together with the phone-book
 * size and whether remote programming is offered. ApplyPageTree also stores that size in the
 * workspace, and NodeAt finds the node that a window selection points at.
 */
#include "app/page_tree.h"

#include "app/workspace.h"
#include "base/customer_record.h"
#include "base/edition.h"
#include "base/texts.h"

#include <algorithm>

namespace {

// Every page with its caption, image and tree position per variant (0: the variant has no such page).
struct PageRow {
    PageId id;
    int captionText;
    int image;
    int positionA;
    int positionI;
};

constexpr PageRow kPages[] = {
    {PageId::PhoneNumbers, Texts::PagePhoneNumbers, 1, 1, 1},
    {PageId::VoiceDialer, Texts::PageVoiceDialer, 2, 2, 0},
    {PageId::Sms, Texts::PageSms, 3, 3, 2},
    {PageId::Outputs, Texts::PageOutputs, 4, 4, 3},
    {PageId::DigitalCommunicator, Texts::PageDigitalCommunicator, 7, 0, 4},
    {PageId::CallLists, Texts::PageCallLists, 5, 5, 5},
    {PageId::Status, Texts::PageStatus, 6, 6, 6},
};

constexpr int kRootImage = 0;
constexpr int kPhoneEntriesA = 8;
constexpr int kPhoneEntriesI = 95;

} // namespace

int PhoneEntryLastIndex(std::uint8_t tipoCentrale) {
    return (tipoCentrale == kDeviceTypeI ? kPhoneEntriesI : kPhoneEntriesA) - 1;
}

PageTreeLayout PageTreeFor(std::uint8_t tipoCentrale) {
    const bool variantI = tipoCentrale == kDeviceTypeI;
    PageTreeLayout tree;
    tree.RootCaption = ModelName(tipoCentrale);
    tree.PhoneEntryLastIndex = PhoneEntryLastIndex(tipoCentrale);
    tree.RemoteAvailable = variantI;
    tree.Nodes.push_back({PageId::Logo, 0, 0, kRootImage});
    for (const auto& row : kPages) {
        const int position = variantI ? row.positionI : row.positionA;
        if (position > 0)
            tree.Nodes.push_back({row.id, position, row.captionText, row.image});
    }
    // Ordering by position keeps the tree right even when table rows are not listed in position
    // order; the root, at 0, stays first.
    std::stable_sort(tree.Nodes.begin(), tree.Nodes.end(),
                     [](const PageNode& a, const PageNode& b) { return a.Position < b.Position; });
    return tree;
}

PageTreeLayout ApplyPageTree(Workspace& ws) {
    PageTreeLayout tree = PageTreeFor(ws.CurrentCustomer.TipoCentrale);
    ws.PhoneEntryCount = tree.PhoneEntryLastIndex;
    return tree;
}

const PageNode* NodeAt(const PageTreeLayout& tree, int position) {
    for (const auto& node : tree.Nodes)
        if (node.Position == position)
            return &node;
    return nullptr;
}

// Catalogue pages without an editing page of their own map to nullopt; the final return covers
// values outside the enumerators.
std::optional<PageId> PageShowing(ConfigPage page) {
    switch (page) {
    case ConfigPage::PhoneNumbers:
        return PageId::PhoneNumbers;
    case ConfigPage::VoiceDialer:
        return PageId::VoiceDialer;
    case ConfigPage::Sms:
        return PageId::Sms;
    case ConfigPage::Outputs:
        return PageId::Outputs;
    case ConfigPage::DigitalCommunicator:
        return PageId::DigitalCommunicator;
    case ConfigPage::Customer:
    case ConfigPage::Other:
        return std::nullopt;
    }
    return std::nullopt;
}
