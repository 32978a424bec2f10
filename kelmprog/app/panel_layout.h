#pragma once

// The left column of the main window holds the page tree panel and the customer
// panel. These rules decide what is shown; the window only applies the result.

// What the user asked for through the layout menu and the panel buttons.
struct PanelChoice {
    bool FoldersPinned = true;    // the page tree panel is pinned open
    bool FoldersAutoHide = false; // the un-pinned tree is hidden until it is popped out
    bool CustomersShown = true;   // the customer panel is wanted
};

struct PanelVisibility {
    bool Tree = true;
    bool Customers = true;
    bool LeftColumn = true;
};

// Which panel a command is about: only that panel's visibility is recomputed, so a
// popped-out tree stays out while the customer panel is toggled.
enum class PanelCommand { Tree, Customers };

struct PanelLayoutResult {
    PanelVisibility Visible;
    bool FoldersAutoHide = false;
    bool PageButtonDropDown = false; // the toolbar's page button opens the tree
};

PanelLayoutResult ApplyPanelLayout(const PanelChoice& choice, const PanelVisibility& current,
                                   bool pageButtonDropDown, PanelCommand command);

// Un-pinning and pinning the tree panel, each followed by the layout rule.
struct PanelState {
    PanelChoice Choice;
    PanelVisibility Visible;
    bool PageButtonDropDown = false;
    bool Floating = false; // the column is shown over the page area instead of beside it
};

void UnpinFolders(PanelState& state);
void PinFolders(PanelState& state);
void SetCustomersShown(PanelState& state, bool shown);
// The un-pinned tree popped out over the page area, and hidden again after a choice or
// when it loses the focus. Both do nothing while the tree is pinned.
void PopOutFolders(PanelState& state);
void HideFoldersAgain(PanelState& state);
