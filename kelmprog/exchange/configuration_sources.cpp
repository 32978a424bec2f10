#include "exchange/configuration_sources.h"

#include "archive/archived_configuration.h"
#include "archive/customer_history.h"
#include "archive/customer_list.h"
#include "base/texts.h"
#include "base/ui_seam.h"
#include "exchange/exchange_state.h"
#include "exchange/unit_configuration.h"

namespace {

// Notes whether anything was shown: a customer that is not there is said so only when the
// archive has not already said why it could not be read.
class ShownNotingUi : public ForwardingUi {
public:
    using ForwardingUi::ForwardingUi;
    MessageButton ShowMessageText(const std::string& text, MessageKind kind, unsigned buttons) override {
        shown = true;
        return m_inner.ShowMessageText(text, kind, buttons);
    }
    bool shown = false;
};

Configuration Working(ExchangeState& ws, Ui& ui) {
    Configuration working;
    working.Image = ws.Image;
    working.Customer = ws.CurrentCustomer;
    // The note is edited in the customer form only as it is stored: what the archive
    // holds is the working customer's note.
    working.Note = LoadCustomerNote(ws, ui).value_or("");
    working.Label = ws.Language.Page().ToUtf8(ws.Text(Texts::SourceWorking));
    return working;
}

} // namespace

std::optional<Configuration> LoadConfiguration(ExchangeState& ws, Ui& ui, const SourceRef& source) {
    switch (source.Kind) {
    case SourceKind::Working:
        return Working(ws, ui);
    case SourceKind::Customer: {
        ShownNotingUi noting(ui);
        auto archived = ReadArchivedConfiguration(ws, noting, source.Serial);
        if (!archived && !noting.shown)
            ui.ShowMessageText(ws.Text(Texts::CustomerGone), MessageKind::Warning, ButtonOk);
        return archived;
    }
    case SourceKind::Version:
        return ReadVersion(ws, ui, source.Serial, source.Version);
    case SourceKind::File: {
        Configuration file;
        if (const std::string error = ReadConfigurationFile(source.Path, file); !error.empty()) {
            ui.ShowMessageText(ws.Text(Texts::FileNotReadable) + " " + ws.Language.Page().FromUtf8(error),
                               MessageKind::Warning, ButtonOk);
            return std::nullopt;
        }
        return file;
    }
    case SourceKind::Unit:
        return ReadUnitConfiguration(ws, ui, ws.Text(Texts::MenuLoad));
    }
    return std::nullopt;
}
