/*
 * Turns a stored version back into the customer's working configuration. The version is read
 * first; the customer is then reloaded from the archive with its note, the version's image takes
 * the place of the loaded one, and the result is stored with cause Restore. Image, customer and
 * function count are copied beforehand, so any failure after the reset puts them back.
 */
#include "archive/version_restore.h"

#include "archive/customer_history.h"
#include "archive/customer_list.h"
#include "archive/customer_store.h"
#include "base/ui_seam.h"
#include "config/image.h"
#include "config/image_state.h"

namespace {

// Yes to the plain overwrite question, which the installer answered by choosing the
// version; the question about another workstation's change still goes to the installer.
class OverwriteAgreedUi final : public ForwardingUi {
public:
    using ForwardingUi::ForwardingUi;
    // Only a question offering exactly Yes and No is answered Yes; any other set of buttons
    // reaches the wrapped Ui.
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override {
        if (buttons == unsigned(ButtonYes | ButtonNo))
            return ButtonYes;
        return m_inner.ShowMessageText(text, kind, buttons);
    }
};

} // namespace

bool RestoreVersion(ImageState& ws, Ui& ui, int serial, std::int64_t number) {
    const std::optional<Configuration> version = ReadVersion(ws, ui, serial, number);
    if (!version)
        return false;
    const Tag_GlobalBuffer image = ws.Image;
    const CustomerRecord customer = ws.CurrentCustomer;
    const int functions = ws.AssignedFunctionCount;
    // Puts the three copied fields back and returns false, so each failure path is a single
    // return.
    const auto putBack = [&] {
        ws.Image = image;
        ws.CurrentCustomer = customer;
        ws.AssignedFunctionCount = functions;
        return false;
    };
    ResetImage(ws, false);
    if (!LoadCustomer(ws, ui, serial))
        return putBack();
    const std::optional<std::string> note = LoadCustomerNote(ws, ui);
    // A customer with a note whose note cannot be read stops here, since the store below would
    // write an empty note in its place.
    if (ws.CurrentCustomer.HasNote && !note)
        return putBack();
    ws.Image = version->Image;
    // Counted again from the version's image, not taken from the reloaded customer.
    ws.AssignedFunctionCount = CountAssignedFunctions(ws.Image);
    NoteImageOrigin(ws, ConfigurationCause::Restore);
    OverwriteAgreedUi agreed(ui);
    if (!StoreCustomer(ws, agreed, note.value_or("")))
        return putBack();
    return true;
}
