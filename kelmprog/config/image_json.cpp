#include "config/image_json.h"

#include "common/files.h"

#include <set>
#include <vector>

// The answer mode is one choice and the GSM line use another: the records carry a single
// value of each, so an image holding none or several would be sent as something else.
std::string OptionChoiceError(const Tag_Opzioni& o) {
    if ((o.VoceInLinea != 0) + (o.Squillo != 0) + (o.Selezione != 0) != 1)
        return "Opzioni: exactly one of VoceInLinea, Squillo and Selezione must be true";
    if (o.UsaGsm != 0 && o.CommutaChiama != 0)
        return "Opzioni: UsaGsm and CommutaChiama cannot both be 1";
    return {};
}

Json ImageToJson(const Tag_GlobalBuffer& image) {
    return JsonWriteVisitor::ToJson(image);
}

std::string ImageToJsonText(const Tag_GlobalBuffer& image) {
    return ImageToJson(image).dump(2) + "\n";
}

std::optional<Json> ParseJsonText(std::string_view utf8, std::string& error) {
    // The parser would keep the last of two equal keys and drop the first without a word:
    // the keys met so far in each open object are watched for that.
    std::vector<std::set<std::string>> open;
    std::string duplicate;
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
            open.emplace_back();
            break;
        case Json::parse_event_t::object_end:
            if (!open.empty())
                open.pop_back();
            break;
        case Json::parse_event_t::key:
            if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
                duplicate = parsed.get<std::string>();
            break;
        case Json::parse_event_t::array_start:
        case Json::parse_event_t::array_end:
        case Json::parse_event_t::value:
            break;
        }
        return true;
    };
    try {
        Json json = Json::parse(utf8, watch);
        if (!duplicate.empty()) {
            error = "the key \"" + duplicate + "\" appears twice in one object";
            return std::nullopt;
        }
        return json;
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

std::string ImageFromJson(const Json& json, Tag_GlobalBuffer& image) {
    // Read into a copy: a file with one bad field changes nothing.
    Tag_GlobalBuffer read;
    try {
        JsonReadVisitor::FromJson(json, "", read);
    } catch (const JsonFieldError& e) {
        return e.what();
    }
    if (std::string error = OptionChoiceError(read.Opzioni); !error.empty())
        return error;
    image = std::move(read);
    return {};
}

std::string ImageFromJsonText(std::string_view utf8, Tag_GlobalBuffer& image) {
    std::string error;
    const auto json = ParseJsonText(utf8, error);
    return json ? ImageFromJson(*json, image) : error;
}

std::string ReadImageJsonFile(const std::string& path, Tag_GlobalBuffer& image) {
    std::string readError;
    const auto bytes = ReadFileBytes(path, &readError);
    if (!bytes)
        return path + ": " + (readError.empty() ? std::string("cannot be read") : readError);
    const std::string error = ImageFromJsonText(*bytes, image);
    return error.empty() ? error : path + ": " + error;
}
