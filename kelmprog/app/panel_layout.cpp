/*
 * Decides which panels the left column shows from the user's choice. ApplyPanelLayout recomputes
 * only the commanded panel and shows the column when either panel is wanted; when no tree is
 * shown, it turns the page button into the tree's drop-down and sets auto-hide. The state
 * functions change the choice, run that rule and dock the column; popping out and hiding act only
 * while auto-hide is set.
 */
#include "app/panel_layout.h"

PanelLayoutResult ApplyPanelLayout(const PanelChoice& choice, const PanelVisibility& current,
                                   bool pageButtonDropDown, PanelCommand command) {
    const bool treeWanted = choice.FoldersPinned && !choice.FoldersAutoHide;
    const bool customersWanted = choice.CustomersShown;

    PanelLayoutResult result{current, choice.FoldersAutoHide, pageButtonDropDown};
    switch (command) {
    case PanelCommand::Tree:
        result.Visible.Tree = treeWanted;
        break;
    case PanelCommand::Customers:
        result.Visible.Customers = customersWanted;
        break;
    }
    // Example: after UnpinFolders with customers shown, treeWanted is false, so Tree becomes
    // false. The column stays for the customer panel, and auto-hide and the drop-down page button
    // are both set.
    if (treeWanted || customersWanted)
        result.Visible.LeftColumn = true;
    if (!result.Visible.Tree) {
        if (!result.Visible.Customers)
            result.Visible.LeftColumn = false;
        result.PageButtonDropDown = true;
        result.FoldersAutoHide = true;
    }
    return result;
}

namespace {
void Apply(PanelState& state, PanelCommand command) {
    const PanelLayoutResult r =
        ApplyPanelLayout(state.Choice, state.Visible, state.PageButtonDropDown, command);
    state.Visible = r.Visible;
    state.Choice.FoldersAutoHide = r.FoldersAutoHide;
    state.PageButtonDropDown = r.PageButtonDropDown;
    // Any layout command docks the column again; only a pop-out lays it over the page.
    state.Floating = false;
}
} // namespace

void UnpinFolders(PanelState& state) {
    state.Choice.FoldersPinned = false;
    Apply(state, PanelCommand::Tree);
}

void PinFolders(PanelState& state) {
    state.Choice.FoldersPinned = true;
    state.Choice.FoldersAutoHide = false;
    state.PageButtonDropDown = false;
    Apply(state, PanelCommand::Tree);
}

void SetCustomersShown(PanelState& state, bool shown) {
    state.Choice.CustomersShown = shown;
    Apply(state, PanelCommand::Customers);
}

void PopOutFolders(PanelState& state) {
    if (!state.Choice.FoldersAutoHide)
        return;
    // The column floats only when it was hidden, so a column already holding the customer panel
    // opens the tree beside the page.
    state.Floating = !state.Visible.LeftColumn;
    state.Visible.LeftColumn = true;
    state.Visible.Tree = true;
}

void HideFoldersAgain(PanelState& state) {
    if (!state.Choice.FoldersAutoHide || !state.Visible.Tree)
        return;
    state.Visible.Tree = false;
    if (!state.Visible.Customers)
        state.Visible.LeftColumn = false;
    state.Floating = false;
}
