/*
 * Bundles a customer record, its note and its image into one JSON object, and reads such an object
 * back. Writing converts the note from Windows-1252 to UTF-8, and reading does the reverse.
 * Reading first checks the set of keys, then parses each part into a local document. The caller's
 * document is replaced only when every part has been read.
 */
#include "config/customer_document.h"

#include "common/cp1252.h"
#include "config/customer_json.h"
#include "config/image_json.h"

namespace {
constexpr const char* kCustomerKey = "Customer";
constexpr const char* kNoteKey = "Note";
constexpr const char* kImageKey = "Image";
} // namespace

// The record and image are written by their own converters; the note is converted because JSON
// text is UTF-8.
Json CustomerDocumentToJson(const CustomerRecord& customer, const std::string& note,
                            const Tag_GlobalBuffer& image) {
    Json document = Json::object();
    document[kCustomerKey] = CustomerToJson(customer);
    document[kNoteKey] = Cp1252ToUtf8(note);
    document[kImageKey] = ImageToJson(image);
    return document;
}

bool IsCustomerDocument(const Json& json) {
    return json.is_object() && json.contains(kCustomerKey) && json.contains(kImageKey);
}

// Returns an empty string on success, otherwise a message prefixed with the key, such as "Image: "
// followed by the image reader's message.
std::string CustomerDocumentFromJson(const Json& json, CustomerDocument& document) {
    if (!IsCustomerDocument(json))
        return "expected an object with \"Customer\" and \"Image\"";
    // A misspelt key ("Notes") would lose what it holds without a word.
    for (const auto& [key, value] : json.items())
        if (key != kCustomerKey && key != kNoteKey && key != kImageKey)
            return key + ": unknown key";
    // Everything is read into this local copy first, so a failure halfway leaves the caller's
    // document unchanged.
    CustomerDocument read;
    if (auto e = CustomerFromJson(json.at(kCustomerKey), read.Customer); !e.empty())
        return std::string(kCustomerKey) + ": " + e;
    if (auto e = ImageFromJson(json.at(kImageKey), read.Image); !e.empty())
        return std::string(kImageKey) + ": " + e;
    // When "Note" is absent, Note stays empty.
    if (json.contains(kNoteKey)) {
        if (!json.at(kNoteKey).is_string())
            return std::string(kNoteKey) + ": expected a text";
        read.Note = Utf8ToCp1252(json.at(kNoteKey).get_ref<const std::string&>());
    }
    document = std::move(read);
    return {};
}
