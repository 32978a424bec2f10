#pragma once
#include "compare/field_catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Workspace;

// The configuration pages the main window can show. Logo is what the tree's root shows.
enum class PageId { Logo, PhoneNumbers, VoiceDialer, Sms, Outputs, DigitalCommunicator, CallLists, Status };

// One node of the page tree. Position is the node's absolute index in the tree (the
// root is 0); it is what the window compares when a node is chosen.
struct PageNode {
    PageId Id = PageId::Logo;
    int Position = 0;
    int CaptionText = 0; // language text number; 0 for the root, whose caption is the model name
    int Image = 0;       // index into the page image list
};

// What the page tree and the variant-dependent parts of the window look like for a device type.
struct PageTreeLayout {
    std::string RootCaption;      // the model name, e.g. "VR7214-A"
    std::vector<PageNode> Nodes;  // root first, then the pages in tree order
    int PhoneEntryLastIndex = 0;  // last phone-book entry index the variant uses
    bool RemoteAvailable = false; // remote programming by SMS works only with variant I
};

PageTreeLayout PageTreeFor(std::uint8_t tipoCentrale);

// The phone-book entries a variant uses (8 or 95), as the last entry's index.
int PhoneEntryLastIndex(std::uint8_t tipoCentrale);

// Records the variant's phone-book size in the workspace and returns the tree to show.
PageTreeLayout ApplyPageTree(Workspace& ws);

// The page that shows fields of a catalogue page; nullopt for the customer's particulars
// and the fields no page shows.
std::optional<PageId> PageShowing(ConfigPage page);

// The node at a tree position, or nullptr when the variant has no page there.
const PageNode* NodeAt(const PageTreeLayout& tree, int position);
