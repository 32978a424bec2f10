/*
 * Parses a modem command line starting with AT into commands, each with a name, a form and its
 * argument text. ParseCommandLine dispatches on each command's first character. '+', '^', '*', '$'
 * or '%' start an extended command that runs to an unquoted ';'. Anything else starts a basic
 * one-letter command, and 'S' takes a register number. A part that cannot be parsed sets malformed
 * and stops parsing, keeping the commands parsed so far. SplitArgs splits argument text at commas
 * outside quotes.
 */
#include "simulator/at_command.h"

#include <cctype>

namespace sim {
namespace {

char Upper(char c) {
    return char(std::toupper(static_cast<unsigned char>(c)));
}
bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Text up to the next ';' that is not inside double quotes.
std::size_t ArgsEnd(std::string_view body, std::size_t from) {
    // Each quote toggles the state, so a ';' inside "a;b" does not end the arguments.
    bool quoted = false;
    for (std::size_t i = from; i < body.size(); ++i) {
        if (body[i] == '"')
            quoted = !quoted;
        else if (body[i] == ';' && !quoted)
            return i;
    }
    return body.size();
}

std::string TrimBlanks(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ')
        ++a;
    while (b > a && s[b - 1] == ' ')
        --b;
    return std::string(s.substr(a, b - a));
}

bool ParseExtended(std::string_view body, std::size_t& i, CommandLine& out) {
    AtCommand cmd;
    // The prefix character is kept as written, and the following letters and digits are
    // upper-cased: "+cmgr" becomes "+CMGR".
    cmd.name += body[i++];
    while (i < body.size() && IsAlnum(body[i]))
        cmd.name += Upper(body[i++]);
    // A prefix with no name after it, as in "+=1", is malformed.
    if (cmd.name.size() < 2)
        return false;
    // "=?" is checked before "=" so a test is not taken as a set whose argument is "?".
    if (body.substr(i, 2) == "=?") {
        cmd.form = CommandForm::Test;
        i += 2;
    } else if (i < body.size() && body[i] == '=') {
        cmd.form = CommandForm::Set;
        const std::size_t end = ArgsEnd(body, ++i);
        cmd.args = std::string(body.substr(i, end - i));
        i = end;
    } else if (i < body.size() && body[i] == '?') {
        cmd.form = CommandForm::Read;
        ++i;
    }
    while (i < body.size() && body[i] == ' ')
        ++i;
    if (i < body.size() && body[i] == ';')
        ++i;
    out.commands.push_back(std::move(cmd));
    return true;
}

std::string Digits(std::string_view body, std::size_t& i) {
    std::string digits;
    while (i < body.size() && IsDigit(body[i]))
        digits += body[i++];
    return digits;
}

// S-parameters: "S7?" reads register 7 (args "7"), "S7=60" sets it (args "7=60").
bool ParseRegister(std::string_view body, std::size_t& i, AtCommand& cmd, CommandLine& out) {
    cmd.args = Digits(body, i);
    // A bare "S", or "S7" with nothing after the number, is malformed.
    if (cmd.args.empty() || i >= body.size())
        return false;
    if (body[i] == '?') {
        cmd.form = CommandForm::Read;
        ++i;
    } else if (body.substr(i, 2) == "=?") {
        cmd.form = CommandForm::Test;
        i += 2;
    } else if (body[i] == '=') {
        ++i;
        cmd.form = CommandForm::Set;
        cmd.args += "=" + Digits(body, i);
    } else {
        return false;
    }
    out.commands.push_back(std::move(cmd));
    return true;
}

bool ParseBasic(std::string_view body, std::size_t& i, CommandLine& out) {
    AtCommand cmd;
    if (body[i] == '&') {
        cmd.name = "&";
        ++i;
    }
    if (i >= body.size() || !std::isalpha(static_cast<unsigned char>(body[i])))
        return false;
    cmd.name += Upper(body[i++]);
    if (cmd.name == "S")
        return ParseRegister(body, i, cmd, out);
    // Digits after the letter become its value: "E0" is a set with args "0". A letter alone keeps
    // the default form with no args.
    if (i < body.size() && body[i] == '?') {
        cmd.form = CommandForm::Read;
        ++i;
    } else {
        cmd.args = Digits(body, i);
        if (!cmd.args.empty())
            cmd.form = CommandForm::Set;
    }
    out.commands.push_back(std::move(cmd));
    return true;
}

} // namespace

CommandLine ParseCommandLine(std::string_view line) {
    CommandLine out;
    std::size_t start = 0;
    while (start < line.size() && line[start] == ' ')
        ++start;
    // Leading spaces are skipped. When fewer than two characters remain or they are not "AT", the
    // line returns without isAt set and without commands.
    if (line.size() - start < 2 || Upper(line[start]) != 'A' || Upper(line[start + 1]) != 'T')
        return out;
    out.isAt = true;
    const std::string_view body = line.substr(start + 2);
    // "AT" followed by nothing but spaces yields one default command.
    if (body.find_first_not_of(' ') == std::string_view::npos) {
        out.commands.push_back({});
        return out;
    }
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        const bool ok = (c == '+' || c == '^' || c == '*' || c == '$' || c == '%')
                            ? ParseExtended(body, i, out)
                            : ParseBasic(body, i, out);
        if (!ok) {
            out.malformed = true;
            break;
        }
    }
    return out;
}

std::vector<std::string> SplitArgs(std::string_view args) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    for (char c : args) {
        if (c == '"') {
            quoted = !quoted;
            current += c;
        } else if (c == ',' && !quoted) {
            out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    out.push_back(current);
    for (auto& a : out) {
        a = TrimBlanks(a);
        // Quotes are removed only when the trimmed argument both starts and ends with one.
        if (IsQuoted(a))
            a = a.substr(1, a.size() - 2);
    }
    // An empty argument text gives no arguments, but a quoted empty argument ("") still gives one
    // empty argument.
    if (out.size() == 1 && out[0].empty() && args.find('"') == std::string_view::npos)
        out.clear();
    return out;
}

bool IsQuoted(std::string_view arg) {
    const std::string t = TrimBlanks(arg);
    return t.size() >= 2 && t.front() == '"' && t.back() == '"';
}

} // namespace sim
