// Sending an SMS in text mode: +CMGS with its prompt; the text goes out to the network.
#include "simulator/gsm_module.h"

#include "simulator/at_command.h"

namespace sim {
namespace {

constexpr std::size_t kMaxSmsText = 160;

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
    if (args.empty() || args[0].empty()) {
        r.final = m.CmsError(302);
        return;
    }
    SmsMessage pending;
    pending.status = kSendingStatus;
    pending.address = args[0];
    m.BeginSmsInput(pending);
    r.prompt = true;
}

constexpr CommandEntry kSend[] = {{"+CMGS", Send}};

} // namespace

void GsmModule::CompleteSmsSend(GsmModule& m, const std::string& text, Reply& r) {
    if (text.size() > kMaxSmsText) {
        r.final = m.CmsError(304);
        return;
    }
    SmsMessage msg = m.pendingSms;
    msg.status = "STO SENT";
    msg.text = text;
    m.state.sentSms.push_back(msg);
    r.lines.push_back("+CMGS: " + std::to_string(m.state.sentSms.size() % 256));
}

std::span<const CommandEntry> SmsSendCommands() {
    return kSend;
}

} // namespace sim
