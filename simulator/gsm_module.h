#pragma once
#include "simulator/answer_times.h"
#include "simulator/at_command.h"
#include "simulator/module_profile.h"
#include "simulator/module_state.h"
#include "simulator/output_queue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class GsmModule;

// The status a text being sent with +CMGS carries until its Ctrl-Z.
inline constexpr const char* kSendingStatus = "SENDING";
// The longest text of one message in the default alphabet.
inline constexpr std::size_t kMaxSmsText = 160;

// What one command produced: information lines, then the final result code
// ("OK", "ERROR", "+CME ERROR: 11", ...), or the SMS text prompt.
struct Reply {
    std::vector<std::string> lines;
    std::string final = "OK";
    bool prompt = false;
    std::vector<std::pair<Duration, std::string>> later; // unsolicited lines that follow
};

using CommandHandler = void (*)(GsmModule& module, const AtCommand& command, Reply& reply, Time now);

// The forms a command takes; any other form of it is answered ERROR.
enum Forms : unsigned {
    kExec = 1u << unsigned(CommandForm::Exec),
    kSet = 1u << unsigned(CommandForm::Set),
    kRead = 1u << unsigned(CommandForm::Read),
    kTest = 1u << unsigned(CommandForm::Test),
};

struct CommandEntry {
    const char* name;
    CommandHandler handler;
    unsigned forms;
};

// The command tables, one per family of commands.
std::span<const CommandEntry> BasicCommands();
std::span<const CommandEntry> IdentityCommands();
std::span<const CommandEntry> NetworkCommands();
std::span<const CommandEntry> SmsCommands();
std::span<const CommandEntry> SmsSettingCommands();
std::span<const CommandEntry> PhoneBookCommands();
std::span<const CommandEntry> SmsSendCommands();

// "(0-3)", "(0,2,3)", "(1)": a list of supported values as test commands give it.
std::string RangeText(const std::vector<int>& values);
// A SIM that still waits for its PIN, or is busy, refuses the message commands (true,
// with the error in the reply).
bool SmsRefused(GsmModule& module, Reply& reply, Time now);
// Type of address of a number: 145 international ("+..."), 129 otherwise.
int AddressType(const std::string& number);

// A GSM module speaking V.250 / 27.007 / 27.005 in verbose mode: echo, command lines
// ended by CR, information lines and final codes framed by CR LF, the SMS text prompt.
class GsmModule {
public:
    GsmModule(const ModuleProfile& profile, ModuleState& state, const Faults& faults, OutputQueue& out,
              const Config& config, Stats& stats);

    void PowerOn();
    // ATZ and AT&F: the settings back to their power-up values.
    void ResetSettings();
    void Receive(char c, Time now);
    // An unsolicited result code, queued after whatever is on its way.
    void Unsolicited(Time at, std::string_view text);

    bool SimLocked() const { return state.pinLock && !state.pinEntered; }
    bool SimBusy(Time now) const { return now < state.simBusyUntil; }
    bool RadioOn() const { return state.functionality == 1; }
    bool Registered() const { return !faults.noNetwork && !SimLocked() && RadioOn(); }
    int Rssi() const { return faults.noNetwork || !RadioOn() ? 99 : state.rssi; }

    // Error results worded as the current +CMEE setting asks.
    std::string CmeError(int code) const;
    std::string CmsError(int code) const;
    // Separator between reply fields: some modules put a blank after each comma.
    std::string Sep() const { return profile.spaceAfterComma ? ", " : ","; }
    // Texts as they cross the line in the +CSCS character set.
    std::string ToTe(std::string_view bytes) const;
    std::optional<std::string> FromTe(std::string_view text) const;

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
    void Send(const Reply& reply, AnswerClass answerClass, Time now);
    // A command line that begins too soon after the last answer is lost (Faults::ignoreSooner).
    bool TooSoon(Time now) const;
    void Echo(std::string_view bytes, Time now);
    // A result code as ATV and ATQ ask: "\r\nOK\r\n", "0\r" or nothing.
    std::string ResultCode(const std::string& text) const;

    OutputQueue& m_out;
    const Config& m_config;
    Stats& m_stats;
    Time m_lastAnswerEnd{};
    bool m_ignoringLine = false;
    std::string m_line;
    bool m_smsInput = false;
    std::string m_smsText;
};

} // namespace sim
