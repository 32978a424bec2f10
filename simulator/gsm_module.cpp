/*
 * Emulates the serial side of the GSM module. Receive gathers bytes into a command line, or into
 * an SMS body after a prompt. Execute parses the line and runs its commands in order through the
 * handler tables. Send frames the gathered reply and queues it on the shared output queue after a
 * simulated answer time. Settings and memories live in the ModuleState the module is given, faults
 * are read from the shared fault set, and counters go to Stats. Result codes follow the V, Q and
 * +CMEE settings, and unsolicited codes use the same framing.
 */
#include "simulator/gsm_module.h"

#include "simulator/charset.h"
#include "simulator/sim_text.h"

#include <algorithm>
#include <iterator>

namespace sim {
namespace {

constexpr char kCtrlZ = 26;
constexpr char kEsc = 27;
constexpr char kBackspace = 8;
constexpr std::size_t kMaxCommandLine = 556;
// Line noise: a burst of bytes no module would send on purpose.
constexpr std::string_view kGarbage("\xF8\x1C\x7F#\x80\x00~", 7);

const CommandEntry* FindCommand(const std::string& name) {
    // The tables are searched in this order and the first match wins, so a name in an earlier
    // table hides the same name in a later one.
    for (auto table : {BasicCommands(), IdentityCommands(), NetworkCommands(), SmsCommands(),
                       SmsSettingCommands(), PhoneBookCommands(), SmsSendCommands()})
        for (const auto& entry : table)
            if (name == entry.name)
                return &entry;
    return nullptr;
}

// errorCommand names one command or several, separated by commas ("+CMEE,+CMGR").
bool FaultedCommand(const Faults& faults, const AtCommand& command) {
    // Example: "+cmee,at+cmgr" matches "+CMEE" and "+CMGR", and "ATE" matches "E". An empty entry,
    // or "AT" alone, matches the bare AT command, whose name is "". Blanks are not trimmed.
    std::size_t start = 0;
    while (start < faults.errorCommand.size()) {
        const auto comma = faults.errorCommand.find(',', start);
        std::string wanted = UpperText(faults.errorCommand.substr(start, comma - start));
        if (wanted.rfind("AT", 0) == 0)
            wanted = wanted.substr(2);
        if (wanted == command.name)
            return true;
        // The last entry has no comma, so find returns npos and the loop ends.
        start = comma == std::string::npos ? faults.errorCommand.size() : comma + 1;
    }
    return false;
}

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText kCmeTexts[] = {
    {3, "operation not allowed"}, {4, "operation not supported"},
    {10, "SIM not inserted"},     {11, "SIM PIN required"},
    {12, "SIM PUK required"},     {14, "SIM busy"},
    {16, "incorrect password"},   {20, "memory full"},
    {21, "invalid index"},        {22, "not found"},
    {24, "text string too long"}, {25, "invalid characters in text string"},
    {26, "dial string too long"}, {27, "invalid characters in dial string"},
    {30, "no network service"},   {100, "unknown"},
};

constexpr ErrorText kCmsTexts[] = {
    {302, "operation not allowed"},
    {303, "operation not supported"},
    {304, "invalid PDU mode parameter"},
    {305, "invalid text mode parameter"},
    {311, "SIM PIN required"},
    {321, "invalid memory index"},
    {322, "memory full"},
    {330, "SMSC address unknown"},
    {500, "unknown error"},
};

// V.250 numeric forms of the basic result codes (ATV0).
struct NumericCode {
    const char* text;
    const char* number;
};
constexpr NumericCode kNumericCodes[] = {
    {"OK", "0"},    {"CONNECT", "1"},     {"RING", "2"}, {"NO CARRIER", "3"},
    {"ERROR", "4"}, {"NO DIALTONE", "6"}, {"BUSY", "7"}, {"NO ANSWER", "8"},
};

// +CMEE 0 gives plain ERROR and 1 gives the number. 2 gives the text when the code is in the
// table, otherwise the number. Example: CME 21 gives "+CME ERROR: invalid index" under 2 and "+CME
// ERROR: 21" under 1.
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

GsmModule::GsmModule(const ModuleProfile& p, ModuleState& s, const Faults& f, OutputQueue& out,
                     const Config& config, Stats& stats)
    : profile(p), state(s), faults(f), m_out(out), m_config(config), m_stats(stats) {
    PowerOn();
}

void GsmModule::PowerOn() {
    // Besides the settings, power-up restores the profile's phone book, asks for the PIN again
    // with 3 attempts, sets functionality 1, and drops any partial line or SMS input.
    ResetSettings();
    state.phoneBook = profile.defaultPhoneBook;
    state.pinEntered = false;
    state.pinAttempts = 3;
    state.functionality = 1;
    m_line.clear();
    m_ignoringLine = false;
    m_smsInput = false;
}

void GsmModule::ResetSettings() {
    state.settings = ModuleSettings{};
    state.settings.echo = profile.echoDefault;
    state.settings.charset = profile.defaultCharacterSet;
    // The last +CNMI value becomes the first value the profile allows for that parameter.
    state.settings.cnmi.back() = profile.cnmiValues.back().front();
}

std::string GsmModule::ToTe(std::string_view bytes) const {
    return ToCharacterSet(bytes, state.settings.charset);
}

std::optional<std::string> GsmModule::FromTe(std::string_view text) const {
    return FromCharacterSet(text, state.settings.charset);
}

std::string RangeText(const std::vector<int>& values) {
    // Runs of three or more values are written as a range, "(0-3)"; shorter ones one by one, "(0,1)".
    std::string out;
    // Example: {0,1,2,3,5,6} gives "(0-3,5,6)", because the run 5,6 is too short to become a
    // range. An empty list gives "()".
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1)
            ++j;
        if (j < i + 2)
            j = i;
        out += (out.empty() ? "" : ",") + std::to_string(values[i]);
        if (j > i)
            out += "-" + std::to_string(values[j]);
        i = j + 1;
    }
    return "(" + out + ")";
}

std::string GsmModule::CmeError(int code) const {
    return Worded("+CME ERROR: ", code, state.settings.cmee, kCmeTexts);
}
std::string GsmModule::CmsError(int code) const {
    return Worded("+CMS ERROR: ", code, state.settings.cmee, kCmsTexts);
}

void GsmModule::Echo(std::string_view bytes, Time now) {
    if (state.settings.echo)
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
        // Ctrl-Z stores the body through CompleteSmsWrite and is answered with the message-store
        // timing. Esc sends the reply as it stands, nothing stored, with plain timing.
        if (c == kCtrlZ || c == kEsc) {
            m_smsInput = false;
            Reply reply;
            if (c == kCtrlZ)
                CompleteSmsWrite(*this, m_smsText, reply);
            Send(reply, c == kCtrlZ ? AnswerClass::MessageStore : AnswerClass::Plain, now);
        } else if (c == '\r') {
            // A CR inside the body is kept and answered with a new prompt; an LF gets no special
            // handling.
            m_smsText += '\r';
            Echo("\r\n> ", now);
        } else {
            m_smsText += c;
            Echo(std::string_view(&c, 1), now);
        }
        return;
    }
    // A busy module misses the whole command line, its echo included.
    if (m_line.empty() && !m_ignoringLine && c != '\r' && c != '\n' && TooSoon(now))
        m_ignoringLine = true;
    if (m_ignoringLine) {
        m_ignoringLine = c != '\r';
        return;
    }
    Echo(std::string_view(&c, 1), now);
    if (c == '\r') {
        // The line is moved out and the buffer cleared, because a moved-from string is left in an
        // unspecified state.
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
    const AnswerClass answerClass = ClassOf(parsed);
    // A malformed line gets ERROR and none of its commands runs.
    if (parsed.malformed) {
        reply.final = "ERROR";
    } else {
        for (const auto& command : parsed.commands) {
            const CommandEntry* entry = FindCommand(command.name);
            // forms has one bit per CommandForm value. A command fails if it is unknown, its form
            // is not allowed, the profile lacks it, or a fault names it. The line stops at the
            // first failure, and earlier commands keep their effects and information lines.
            if (!entry || !(entry->forms & (1u << unsigned(command.form))) || Misses(profile, command.name) ||
                FaultedCommand(faults, command)) {
                reply.final = "ERROR";
                break;
            }
            entry->handler(*this, command, reply, now);
            // Any final result other than OK, or an SMS prompt, ends the line, so later commands
            // are not run.
            if (reply.final != "OK" || reply.prompt)
                break;
        }
    }
    Send(reply, reply.prompt ? AnswerClass::Plain : answerClass, now);
}

std::string GsmModule::ResultCode(const std::string& text) const {
    // Q1 removes only the result code; Send still sends the information lines.
    if (state.settings.quiet)
        return {};
    if (state.settings.verbose)
        return "\r\n" + text + "\r\n";
    for (const auto& code : kNumericCodes)
        if (text == code.text)
            return std::string(code.number) + "\r";
    return text + "\r\n"; // the extended codes (+CME ERROR: ...) have no number
}

bool GsmModule::TooSoon(Time now) const {
    // A zero or negative ignoreSooner turns the busy window off.
    return faults.ignoreSooner > Duration::zero() && now < m_lastAnswerEnd + faults.ignoreSooner;
}

void GsmModule::Send(const Reply& reply, AnswerClass answerClass, Time now) {
    // With answer times off, every answer takes kQuickAnswerTime whatever its class.
    const Duration answerTime = m_config.answerTimes ? AnswerTime(answerClass) : kQuickAnswerTime;
    m_stats.answering += answerTime;
    ++m_stats.answers;
    // The reply-delay fault is added on top of the answer time, and the garbage burst is queued at
    // the same moment, ahead of the reply.
    const Time at = now + answerTime + faults.replyDelay;
    if (faults.garbage)
        m_out.Emit(at, kGarbage);
    // Verbose: each information text framed by CR LF, the lines of one answer back to
    // back; numeric: the texts without their leading CR LF.
    std::string text;
    if (!reply.lines.empty()) {
        // Example: lines {"+CSQ: 20,99"} with final OK give "\r\n+CSQ: 20,99\r\n\r\nOK\r\n" under
        // V1, and "+CSQ: 20,99\r\n0\r" under V0.
        text += state.settings.verbose ? "\r\n" : "";
        for (const auto& line : reply.lines)
            text += line + "\r\n";
    }
    text += reply.prompt ? std::string("\r\n> ") : ResultCode(reply.final);
    m_out.Emit(at, text);
    // TooSoon measures its busy window from the moment this answer has finished leaving the queue.
    m_lastAnswerEnd = m_out.Tail(at);
    for (const auto& [delay, line] : reply.later)
        Unsolicited(at + delay, line);
}

void GsmModule::Unsolicited(Time at, std::string_view text) {
    const std::string code(text);
    const bool basic = std::any_of(std::begin(kNumericCodes), std::end(kNumericCodes),
                                   [&](const NumericCode& c) { return code == c.text; });
    // Only a basic code under V0 goes through ResultCode and so is silenced by Q1; every other
    // text is sent whatever Q is set to.
    if (basic && !state.settings.verbose)
        m_out.Emit(at, ResultCode(code));
    else
        m_out.Emit(at, state.settings.verbose ? "\r\n" + code + "\r\n" : code + "\r\n");
}

} // namespace sim
