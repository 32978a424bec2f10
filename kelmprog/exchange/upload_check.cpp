/*
 * Checks the configuration against the module's phone-book limits before an upload and, when
 * errors are found, shows them and refuses the upload.
 */
#include "exchange/upload_check.h"

#include "base/texts.h"
#include "exchange/exchange_state.h"
#include "link/at_link.h"

bool ConfigurationFitsModule(AtLink& link, ExchangeState& ws, const char* memory, int highestEntry) {
    CheckLimits limits;
    limits.PhoneBook = QueryPhoneBookLimits(link, memory);
    limits.HighestEntry = highestEntry;
    std::vector<CheckProblem> problems = CheckConfiguration(ws, limits);
    if (!HasErrors(problems))
        return true;
    // Warnings are dropped, so the refusal lists only what must be corrected.
    std::erase_if(problems, [](const CheckProblem& p) { return p.Severity != CheckSeverity::Error; });
    link.ui.ShowMessageText(ws.Text(Texts::CheckRefusesUpload) + "\n" + ProblemListText(ws, problems),
                            MessageKind::Error, ButtonOk);
    return false;
}
