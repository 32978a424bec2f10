// Sending an SMS in text mode: +CMGS with its prompt; the text goes out to the network.
#include "simulator/gsm_module.h"

#include "simulator/at_command.h"

namespace sim {
namespace {

// Unlike +CMGW, sending also needs network registration, and an empty address is refused with 302;
// a locked SIM is checked first and reports 311.
void Send(GsmModule& m, const AtCommand& c, Reply& r, Time now) {
    if (c.form == CommandForm::Test)
        return;
    if (m.SimLocked()) {
        r.final = m.CmsError(311);
        return;
    }
    if (!m.Registered() || m.SimBusy(now)) {
        r.final = m.CmsError(500);
        return;
    }
    const auto args = SplitArgs(c.args);
    const auto address = m.FromTe(args.empty() ? "" : args[0]);
    if (!address || address->empty()) {
        r.final = m.CmsError(302);
        return;
    }
    SmsMessage pending;
    // kSendingStatus is what makes CompleteSmsWrite hand the typed text to CompleteSmsSend.
    pending.status = kSendingStatus;
    pending.address = *address;
    m.BeginSmsInput(pending);
    r.prompt = true;
}

constexpr CommandEntry kSend[] = {{"+CMGS", Send, kSet | kTest}};

} // namespace

// The sent message goes to sentSms with status STO SENT and never into the SMS memory; a text that
// is too long always gives 304 here, whatever okWhenTooLong says.
void GsmModule::CompleteSmsSend(GsmModule& m, const std::string& typed, Reply& r) {
    const auto text = m.FromTe(typed);
    if (!text) {
        r.final = m.CmsError(305);
        return;
    }
    if (text->size() > kMaxSmsText) {
        r.final = m.CmsError(304);
        return;
    }
    SmsMessage msg = m.pendingSms;
    msg.status = "STO SENT";
    msg.text = *text;
    m.state.sentSms.push_back(msg);
    // The reference is the count of sent messages modulo 256: the 256th message gives 0 and the
    // 257th gives 1.
    r.lines.push_back("+CMGS: " + std::to_string(m.state.sentSms.size() % 256));
}

std::span<const CommandEntry> SmsSendCommands() {
    return kSend;
}

} // namespace sim
