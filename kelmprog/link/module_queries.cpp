#include "link/module_queries.h"

#include "base/texts.h"
#include "common/firmware.h"
#include "common/text.h"
#include "link/at_answer.h"
#include "link/at_transport.h"
#include "link/board.h"
#include "link/numbers.h"
#include "link/read_tries.h"

namespace {

bool IsMotorola(const ModuleInfo& info) {
    return ContainsNoCase(info[0], "MOTOROLA");
}

std::string MotorolaModel(const std::string& answer) {
    const auto model = answer.find("MODEL");
    const auto last = answer.rfind('"');
    std::string name = answer;
    if (model != std::string::npos && last != std::string::npos && last >= model + 6)
        name = answer.substr(model + 6, last - model - 6);
    if (answer.find("GSM900") != std::string::npos)
        return name + " EU";
    if (answer.find("GSM1900") != std::string::npos)
        return name + " AM";
    return name;
}

std::string OtherModel(const std::string& answer) {
    if (answer.find("GM47") != std::string::npos)
        return "GM47 EU";
    if (answer.find("GM48") != std::string::npos)
        return "GM48 AM";
    return answer;
}

// One identity query: the answer, or nullopt when the module did not give one. An answer
// that came garbled is asked for again; a refusal is the module's answer.
std::optional<std::string> Query(AtLink& link, const char* command) {
    const CommandRead r = CommandWithTries(link, command, false);
    if (r.outcome != ReadOutcome::Value)
        return std::nullopt;
    for (const auto& line : r.answer.lines)
        if (line.size() > 4 && !IsEcho(line, command) && !ContainsNoCase(line, "error"))
            return line;
    return std::nullopt;
}

bool IdentifySteps(AtLink& link, ModuleInfo& info) {
    auto answer = Query(link, "AT+CGMI\r");
    if (!answer)
        return false;
    info[0] = (answer->find('"') != std::string::npos || TrimSpaces(*answer).empty())
                  ? UpperAscii(BetweenFirstAndLastQuote(*answer))
                  : *answer;
    link.Pause(300);
    if (!(answer = Query(link, "AT+CGMM\r")))
        return false;
    info[1] = IsMotorola(info) ? MotorolaModel(*answer) : OtherModel(*answer);
    link.Pause(300);
    if (!(answer = Query(link, "AT+GMR\r")))
        return false;
    info[2] = IsMotorola(info) ? BetweenFirstAndLastQuote(*answer) : *answer;
    link.Pause(300);
    if (!(answer = Query(link, "AT+CGSN\r")))
        return false;
    info[3] = IsMotorola(info) ? BetweenFirstAndLastQuote(*answer) : *answer;
    link.Pause(300);
    if (!(answer = Query(link, "AT+CIMI\r")))
        return false;
    info[4] = IsMotorola(info) ? (answer->size() > 7 ? answer->substr(7) : std::string()) : *answer;
    link.Pause(300);
    if (!(answer = Query(link, "AT+COPS?\r")))
        return false;
    info[5] = answer->find('"') != std::string::npos ? BetweenFirstAndLastQuote(*answer) : std::string();
    return true;
}

struct IdentityQuery {
    const char* command;
    std::size_t longerThan; // an answer of this length or less is passed over
};

// Slot order of the polling thread: model, manufacturer, revision, IMEI, SIM card.
constexpr IdentityQuery kIdentityA[] = {
    {"at+gmm", 3}, {"at+gmi", 4}, {"at+gmr", 3}, {"at+gsn", 5}, {"at^scid", 6},
};

} // namespace

bool ModuleIdentify(AtLink& link, ModuleInfo& info, bool leave, bool mode) {
    if (!BoardEnterWithTries(link, mode))
        return false;
    IdentifySteps(link, info);
    if (leave)
        BoardLeave(link);
    return true;
}

namespace {

// Slot 1, read whole.
AtAnswer ReadRevisionSlot(AtLink& link) {
    AtSend(link, "at+cmgr=1");
    link.Pause(100);
    AnswerRules rules;
    rules.limitSeconds = 5;
    rules.messageTexts = true;
    rules.quickSilence = link.Fast();
    return AtReadFullAnswer(link, "at+cmgr=1", rules);
}

// The line holding "rev", or the last line of an answer without one.
std::string RevisionLine(const AtAnswer& a) {
    for (const auto& line : a.lines)
        if (ContainsNoCase(line, "rev"))
            return line;
    return a.lines.empty() ? a.final : a.lines.back();
}

int CheckRevisionLine(AtLink& link, const std::string& line);

} // namespace

int FirmwareCheck(AtLink& link) {
    if (!AtEnsureOpen(link))
        return FirmwareNoAnswer;
    // A revision text garbled on the way is read again, as is one a fast read did not get
    // (at Standard timing then), before the communicator counts as not answering.
    int result = FirmwareNoAnswer;
    for (int tries = 0; tries < kReadTries && !link.Abandoned(); ++tries) {
        const AtAnswer a = ReadRevisionSlot(link);
        if (a.end == AtAnswer::End::Silent && !link.Fast())
            return FirmwareNoAnswer;
        result = a.Complete() ? CheckRevisionLine(link, RevisionLine(a)) : FirmwareNoAnswer;
        if (result == FirmwareSame || result == FirmwareOther)
            return result;
        AtResync(link);
        if (a.end == AtAnswer::End::Silent)
            link.FallBackToStandard();
    }
    return result;
}

namespace {

int CheckRevisionLine(AtLink& link, const std::string& line) {
    if (line.empty())
        return FirmwareNoAnswer;
    if (line.compare(0, 4, kProductWord) != 0)
        return FirmwareForeign;
    const auto dot = line.find('.');
    const auto device = dot == std::string::npos ? std::nullopt : ParseReal(line.substr(dot + 1));
    if (!device)
        return FirmwareForeign; // a revision text without a readable version is not the communicator's
    const auto selected = ParseReal(link.ws.CurrentCustomer.Rel_firmware.str());
    const auto family = selected ? FirmwareFamilyOfNumber(*selected) : std::nullopt;
    if (!family)
        return FirmwareOther;
    link.ws.CurrentCustomer.Rel_firmware = FormatVersion(*device);
    return FirmwareFamilyOfNumber(*device) == family ? FirmwareSame : FirmwareOther;
}

} // namespace

bool CreditQuery(AtLink& link, bool leave, bool mode) {
    if (!BoardEnter(link, mode))
        return false;
    std::string answer;
    const bool answered = AtQuery(link, "AT+CUSD=1, \"*123#\"\r", answer) && !TrimSpaces(answer).empty();
    // No answer at all (no network, a refused code) is said as plainly as an answer without text.
    const auto quote = answered ? answer.find('"') : std::string::npos;
    link.ui.ShowMessageText(quote != std::string::npos ? answer.substr(quote)
                                                       : link.ws.Text(Texts::NotAvailable),
                            MessageKind::Information, ButtonOk);
    if (leave)
        BoardLeave(link);
    return true;
}

bool ReadModuleIdentityA(AtLink& link, ModuleInfo& info, const std::function<bool()>& stop) {
    for (std::size_t slot = 0; slot < std::size(kIdentityA); ++slot) {
        const auto& q = kIdentityA[slot];
        AtSend(link, q.command);
        link.Wait(200);
        // "OK" is too short to be taken; an error result is no identity either.
        const auto accept = [&](const std::string& a) {
            return a.size() > q.longerThan && !ContainsNoCase(a, "ERROR");
        };
        std::string answer = AtReadAnswer(link, q.command, 5, accept);
        if (!accept(answer))
            answer.clear();
        if (slot == 4)
            answer = answer.size() > 6 ? TrimSpaces(answer.substr(6)) : std::string();
        info[slot] = answer;
        if (stop())
            return false;
        if (slot == 0 && info[0].empty())
            break;
    }
    return true;
}
