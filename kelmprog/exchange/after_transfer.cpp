/*
 * Wraps the download and upload commands so that each success notes where the working image came
 * from. After a download, the image is compared with the current customer's last archived
 * configuration and the result is shown as information or a warning. A comparison needs a stored
 * customer and a readable archive; without either, nothing is compared and the download still
 * counts as done.
 */
#include "exchange/after_transfer.h"

#include "archive/archived_configuration.h"
#include "base/texts.h"
#include "base/ui_seam.h"
#include "exchange/exchange_state.h"
#include "exchange/transfer_commands.h"

std::optional<Comparison> CompareWithArchivedCustomer(ExchangeState& ws, Ui& ui) {
    const int serial = ws.CurrentCustomer.SerialCli;
    // A serial below 1 is a customer that was never stored.
    if (serial < 1)
        return std::nullopt;
    const std::optional<Configuration> archived = ReadArchivedConfiguration(ws, ui, serial);
    if (!archived)
        return std::nullopt;
    return CompareImages(archived->Image, ws.Image, ModelOf(ws.CurrentCustomer));
}

std::string UnitDifferenceMessage(const ExchangeState& ws, const Comparison& comparison, int listed) {
    if (comparison.Same())
        return ws.Text(Texts::UnitSame);
    const CodePage& page = ws.Language.Page();
    std::string message = ws.Text(Texts::UnitDiffers) + " " + std::to_string(comparison.Counted()) + "\n";
    int shown = 0;
    for (const Difference& d : comparison.Differences) {
        if (!d.Kept)
            continue;
        // Only kept differences are listed, and the first one past `listed` is replaced by the
        // note that more follow. With listed 10 and 12 kept differences, ten lines and the note
        // appear.
        if (shown++ == listed) {
            message += "\n" + ws.Text(Texts::MoreDifferences);
            break;
        }
        message += "\n" + page.FromUtf8(DifferenceLine(Describe(d, ws.Language), ws.Language));
    }
    return message;
}

bool RunDownloadAndCompare(ExchangeState& ws, Ui& ui, const std::string& menuCaption) {
    if (!RunDownloadCommand(ws, ui, menuCaption))
        return false;
    // Noted as soon as the download succeeds, whether or not a comparison follows.
    NoteImageOrigin(ws, ConfigurationCause::Download);
    if (const auto comparison = CompareWithArchivedCustomer(ws, ui))
        ui.ShowMessageText(UnitDifferenceMessage(ws, *comparison),
                           comparison->Same() ? MessageKind::Information : MessageKind::Warning, ButtonOk);
    return true;
}

bool RunUploadAndNote(ExchangeState& ws, Ui& ui, const std::string& menuCaption) {
    if (!RunUploadCommand(ws, ui, menuCaption))
        return false;
    NoteImageOrigin(ws, ConfigurationCause::Upload);
    return true;
}
