/*
 * Saves the module's SMS memory, phone books, PIN settings, signal level and texts, together with
 * the controller's settings, as indented JSON, and reads them back. Every byte string goes through
 * BytesToJsonText on writing and JsonTextToBytes on reading, so bytes above 0x7F survive as
 * two-byte UTF-8. Loading works on copies of both states: keys left out keep the current values,
 * and any parse or type exception leaves both states as they were, puts its message in error and
 * returns false.
 */
#include "simulator/state_file.h"

#include <nlohmann/json.hpp>

namespace sim {
namespace {

using nlohmann::json;

// Module texts are Windows-1252 bytes; JSON wants UTF-8, so bytes travel as Latin-1 code points.
std::string BytesToJsonText(const std::string& bytes) {
    std::string out;
    // Each byte from 0x80 up becomes the two-byte UTF-8 sequence of the same code point, so 0xE9
    // gives 0xC3 0xA9; lower bytes pass unchanged.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string JsonTextToBytes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only lead bytes 0xC0 to 0xC3, the ones BytesToJsonText produces, are folded back: 0xC3
        // 0xA9 gives (3 << 6) | 0x29 = 0xE9. Other bytes, and a lead byte at the very end, are
        // copied as they are.
        if (c >= 0xC0 && c <= 0xC3 && i + 1 < text.size())
            out += char(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        else
            out += char(c);
    }
    return out;
}

} // namespace

std::string StateToJson(const ModuleState& m, const ControllerState& b) {
    json j;
    // Index keys become strings because JSON object keys must be; an empty memory writes no "sms"
    // key, so loading such a file keeps the SMS already held.
    for (const auto& [index, msg] : m.sms)
        j["sms"][std::to_string(index)] = {{"status", msg.status},
                                           {"address", BytesToJsonText(msg.address)},
                                           {"text", BytesToJsonText(msg.text)}};
    for (const auto& [memory, entries] : m.phoneBooks)
        for (const auto& [index, e] : entries)
            j["phoneBooks"][memory][std::to_string(index)] = {
                {"number", BytesToJsonText(e.number)}, {"type", e.type}, {"text", BytesToJsonText(e.text)}};
    j["pin"] = m.pin;
    j["pinLock"] = m.pinLock;
    j["rssi"] = m.rssi;
    j["operator"] = BytesToJsonText(m.operatorName);
    j["credit"] = BytesToJsonText(m.creditText);
    j["serviceCentre"] = BytesToJsonText(m.serviceCentre);
    j["board"] = {{"inputLevels", b.inputLevels},
                  {"inputPolarity", b.inputPolarity},
                  {"serviceBits", b.serviceBits},
                  {"outputState", b.outputState},
                  {"outputPolarity", b.outputPolarity},
                  {"outputTimed", b.outputTimed},
                  {"onTime", b.onTime},
                  {"warnings", b.warnings},
                  {"supply", b.supply},
                  {"smsMinutes", b.smsMinutes},
                  {"reportMinutes", b.reportMinutes}};
    // dump(2) indents each level by two spaces.
    return j.dump(2);
}

bool StateFromJson(const std::string& text, ModuleState& m, ControllerState& b, std::string& error) {
    try {
        const json j = json::parse(text);
        ModuleState module = m;
        ControllerState board = b;
        if (j.contains("sms")) {
            module.sms.clear();
            // std::stoi throws on a key that is not a number, which aborts the whole load; a
            // message without a status is taken as STO UNSENT.
            for (const auto& [key, v] : j["sms"].items())
                module.sms[std::stoi(key)] = {v.value("status", "STO UNSENT"),
                                              JsonTextToBytes(v.value("address", "")),
                                              JsonTextToBytes(v.value("text", ""))};
        }
        // A "phoneBooks" key replaces all memories, dropping those the file does not list; an
        // entry without a type gets 129.
        if (j.contains("phoneBooks")) {
            module.phoneBooks.clear();
            for (const auto& [memory, entries] : j["phoneBooks"].items())
                for (const auto& [key, v] : entries.items())
                    module.phoneBooks[memory][std::stoi(key)] = {JsonTextToBytes(v.value("number", "")),
                                                                 v.value("type", 129),
                                                                 JsonTextToBytes(v.value("text", ""))};
        }
        // value() falls back to the current value when the key is missing, and throws when the
        // stored type does not match.
        module.pin = j.value("pin", module.pin);
        module.pinLock = j.value("pinLock", module.pinLock);
        module.rssi = j.value("rssi", module.rssi);
        // The fallback is encoded first so that decoding it gives back the current bytes
        // unchanged.
        module.operatorName = JsonTextToBytes(j.value("operator", BytesToJsonText(module.operatorName)));
        module.creditText = JsonTextToBytes(j.value("credit", BytesToJsonText(module.creditText)));
        module.serviceCentre =
            JsonTextToBytes(j.value("serviceCentre", BytesToJsonText(module.serviceCentre)));
        if (j.contains("board")) {
            const json& jb = j["board"];
            board.inputLevels = jb.value("inputLevels", board.inputLevels);
            board.inputPolarity = jb.value("inputPolarity", board.inputPolarity);
            board.serviceBits = jb.value("serviceBits", board.serviceBits);
            board.outputState = jb.value("outputState", board.outputState);
            board.outputPolarity = jb.value("outputPolarity", board.outputPolarity);
            board.outputTimed = jb.value("outputTimed", board.outputTimed);
            board.onTime = jb.value("onTime", board.onTime);
            board.warnings = jb.value("warnings", board.warnings);
            board.supply = jb.value("supply", board.supply);
            board.smsMinutes = jb.value("smsMinutes", board.smsMinutes);
            board.reportMinutes = jb.value("reportMinutes", board.reportMinutes);
        }
        // Both states are replaced only after everything has parsed.
        m = std::move(module);
        b = board;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace sim
