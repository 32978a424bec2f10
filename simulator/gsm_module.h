#pragma once
#include "simulator/at_command.h"
#include "simulator/module_profile.h"
#include "simulator/module_state.h"
#include "simulator/output_queue.h"

#include <span>
#include <string>
#include <vector>

namespace sim {

class GsmModule;

// The status a text being sent with +CMGS carries until its Ctrl-Z.
inline constexpr const char* kSendingStatus = "SENDING";

// What one command produced: information lines, then the final result code
// ("OK", "ERROR", "+CME ERROR: 11", ...), or the SMS text prompt.
struct Reply {
    std::vector<std::string> lines;
    std::string final = "OK";
    bool prompt = false;
    std::vector<std::pair<Duration, std::string>> later; // unsolicited lines that follow
};

using CommandHandler = void (*)(GsmModule& module, const AtCommand& command, Reply& reply, Time now);

struct CommandEntry {
    const char* name;
    CommandHandler handler;
};

// The command tables, one per family of commands.
std::span<const CommandEntry> BasicCommands();
std::span<const CommandEntry> IdentityCommands();
std::span<const CommandEntry> NetworkCommands();
std::span<const CommandEntry> SmsCommands();
std::span<const CommandEntry> PhoneBookCommands();
std::span<const CommandEntry> SmsSendCommands();

// A GSM module speaking V.250 / 27.007 / 27.005 in verbose mode: echo, command lines
// ended by CR, information lines and final codes framed by CR LF, the SMS text prompt.
class GsmModule {
public:
    GsmModule(const ModuleProfile& profile, ModuleState& state, const Faults& faults, OutputQueue& out);

    void PowerOn();
    void Receive(char c, Time now);
    // An unsolicited result code, queued after whatever is on its way.
    void Unsolicited(Time at, std::string_view text);

    bool SimLocked() const { return state.pinLock && !state.pinEntered; }
    bool SimBusy(Time now) const { return now < state.simBusyUntil; }
    bool Registered() const { return !faults.noNetwork && !SimLocked(); }
    int Rssi() const { return faults.noNetwork ? 99 : state.rssi; }

    // Error results worded as the current +CMEE setting asks.
    std::string CmeError(int code) const;
    std::string CmsError(int code) const;
    // Separator between reply fields: some modules put a blank after each comma.
    std::string Sep() const { return profile.spaceAfterComma ? ", " : ","; }

    // The SMS text after the prompt: the handler of the write command starts it.
    void BeginSmsInput(SmsMessage pending);
    // Called when the text is complete (Ctrl-Z): stores it and words the reply.
    static void CompleteSmsWrite(GsmModule& module, const std::string& text, Reply& reply);
    // The same for a text after +CMGS: the message goes out instead of into the memory.
    static void CompleteSmsSend(GsmModule& module, const std::string& text, Reply& reply);

    const ModuleProfile& profile;
    ModuleState& state;
    const Faults& faults;
    SmsMessage pendingSms;

private:
    void Execute(const std::string& line, Time now);
    void Send(const Reply& reply, Time now);
    void Echo(std::string_view bytes, Time now);

    OutputQueue& m_out;
    std::string m_line;
    bool m_smsInput = false;
    std::string m_smsText;
};

} // namespace sim
