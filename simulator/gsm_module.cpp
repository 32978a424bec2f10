#include "simulator/gsm_module.h"

#include <algorithm>
#include <cctype>

namespace sim {
namespace {

constexpr char kCtrlZ = 26;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr std::size_t kMaxCommandLine = 556;
// What a module answers takes it a moment to work out.
constexpr Duration kProcessing = milliseconds(20);
// Line noise: a burst of bytes no module would send on purpose.
constexpr std::string_view kGarbage("\xF8\x1C\x7F#\x80\x00~", 7);

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

CommandHandler FindHandler(const std::string& name) {
    for (auto table : {BasicCommands(), IdentityCommands(), NetworkCommands(), SmsCommands(),
                       PhoneBookCommands(), SmsSendCommands()})
        for (const auto& entry : table)
            if (name == entry.name)
                return entry.handler;
    return nullptr;
}

bool FaultedCommand(const Faults& faults, const AtCommand& command) {
    if (faults.errorCommand.empty())
        return false;
    std::string wanted = Upper(faults.errorCommand);
    if (wanted.rfind("AT", 0) == 0)
        wanted = wanted.substr(2);
    return wanted == command.name;
}

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText kCmeTexts[] = {
    {3, "operation not allowed"}, {4, "operation not supported"}, {10, "SIM not inserted"},
    {11, "SIM PIN required"},     {12, "SIM PUK required"},       {14, "SIM busy"},
    {16, "incorrect password"},   {21, "invalid index"},          {24, "text string too long"},
    {26, "dial string too long"}, {30, "no network service"},     {100, "unknown"},
};

constexpr ErrorText kCmsTexts[] = {
    {302, "operation not allowed"}, {303, "operation not supported"}, {304, "invalid PDU mode parameter"},
    {311, "SIM PIN required"},      {321, "invalid memory index"},    {322, "memory full"},
    {500, "unknown error"},
};

std::string Worded(const char* prefix, int code, int cmee, std::span<const ErrorText> table) {
    if (cmee == 0)
        return "ERROR";
    if (cmee == 2)
        for (const auto& e : table)
            if (e.code == code)
                return std::string(prefix) + e.text;
    return std::string(prefix) + std::to_string(code);
}

} // namespace

GsmModule::GsmModule(const ModuleProfile& p, ModuleState& s, const Faults& f, OutputQueue& out)
    : profile(p), state(s), faults(f), m_out(out) {
    PowerOn();
}

void GsmModule::PowerOn() {
    state.echo = profile.echoDefault;
    state.cmgf = 1;
    state.cmee = 1;
    state.phoneBook = profile.defaultPhoneBook;
    state.pinEntered = false;
    state.pinAttempts = 3;
    m_line.clear();
    m_smsInput = false;
}

std::string GsmModule::CmeError(int code) const {
    return Worded("+CME ERROR: ", code, state.cmee, kCmeTexts);
}
std::string GsmModule::CmsError(int code) const {
    return Worded("+CMS ERROR: ", code, state.cmee, kCmsTexts);
}

void GsmModule::Echo(std::string_view bytes, Time now) {
    if (state.echo)
        m_out.Emit(now, bytes);
}

void GsmModule::BeginSmsInput(SmsMessage pending) {
    pendingSms = std::move(pending);
    m_smsInput = true;
    m_smsText.clear();
}

void GsmModule::Receive(char c, Time now) {
    if (faults.silent)
        return;
    if (m_smsInput) {
        if (c == kCtrlZ || c == kEsc) {
            m_smsInput = false;
            Reply reply;
            if (c == kCtrlZ)
                CompleteSmsWrite(*this, m_smsText, reply);
            Send(reply, now);
        } else if (c == '\r') {
            m_smsText += '\r';
            Echo("\r\n> ", now);
        } else {
            m_smsText += c;
            Echo(std::string_view(&c, 1), now);
        }
        return;
    }
    Echo(std::string_view(&c, 1), now);
    if (c == '\r') {
        const std::string line = std::move(m_line);
        m_line.clear();
        Execute(line, now);
    } else if (c == kBackspace) {
        if (!m_line.empty())
            m_line.pop_back();
    } else if (c == '\n' && m_line.empty()) {
        // the LF of a CR LF line end
    } else if (m_line.size() < kMaxCommandLine) {
        m_line += c;
    }
}

void GsmModule::Execute(const std::string& line, Time now) {
    const CommandLine parsed = ParseCommandLine(line);
    if (!parsed.isAt)
        return; // not a command line: a module ignores it
    Reply reply;
    if (parsed.malformed) {
        reply.final = "ERROR";
    } else {
        for (const auto& command : parsed.commands) {
            const CommandHandler handler = FindHandler(command.name);
            if (!handler || FaultedCommand(faults, command)) {
                reply.final = "ERROR";
                break;
            }
            handler(*this, command, reply, now);
            if (reply.final != "OK" || reply.prompt)
                break;
        }
    }
    Send(reply, now);
}

void GsmModule::Send(const Reply& reply, Time now) {
    const Time at = now + kProcessing + faults.replyDelay;
    if (faults.garbage)
        m_out.Emit(at, kGarbage);
    std::string text;
    if (!reply.lines.empty()) {
        text += "\r\n";
        for (std::size_t i = 0; i < reply.lines.size(); ++i)
            text += (i ? "\r\n" : "") + reply.lines[i];
        text += "\r\n";
    }
    text += reply.prompt ? std::string("\r\n> ") : "\r\n" + reply.final + "\r\n";
    m_out.Emit(at, text);
    for (const auto& [delay, line] : reply.later)
        Unsolicited(at + delay, line);
}

void GsmModule::Unsolicited(Time at, std::string_view text) {
    std::string bytes = "\r\n";
    bytes += text;
    bytes += "\r\n";
    m_out.Emit(at, bytes);
}

} // namespace sim
