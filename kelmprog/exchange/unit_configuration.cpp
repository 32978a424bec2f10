/*
 * Reads what the communicator holds through the download command and returns it as a labelled
 * Configuration, while the working configuration is kept.
 */
#include "exchange/unit_configuration.h"

#include "base/texts.h"
#include "exchange/exchange_state.h"
#include "exchange/transfer_commands.h"
#include "exchange/working_configuration_kept.h"

std::optional<Configuration> ReadUnitConfiguration(ExchangeState& ws, Ui& ui,
                                                   const std::string& menuCaption) {
    // Declared before the download so it is still alive when the downloaded ws.Image is copied
    // below.
    const WorkingConfigurationKept kept(ws);
    if (!RunDownloadCommand(ws, ui, menuCaption))
        return std::nullopt;
    Configuration unit;
    unit.Image = ws.Image;
    unit.Label = ws.Language.Page().ToUtf8(ws.Text(Texts::SourceUnit));
    return unit;
}
