#pragma once
#include "config/image_types.h"
#include "config/json_fields.h"

#include <string>
#include <string_view>

// The image as JSON: one object with the sections NumeriTelefonici, Messaggi, Ingressi,
// Uscite, Opzioni, SmsS and ComDig, every field by its name (docs/json-format.md).
Json ImageToJson(const Tag_GlobalBuffer& image);
std::string ImageToJsonText(const Tag_GlobalBuffer& image);

// Reads a whole image. On success the image is replaced and the result is empty; otherwise
// the image is untouched and the result says which field is wrong and why.
std::string ImageFromJson(const Json& json, Tag_GlobalBuffer& image);
std::string ImageFromJsonText(std::string_view utf8, Tag_GlobalBuffer& image);
// The same from a file; an unreadable file is reported with its path.
std::string ReadImageJsonFile(const std::string& path, Tag_GlobalBuffer& image);

// The rules that join fields of the options (one answer mode, not both GSM line uses);
// empty when the options keep them, otherwise the broken rule.
std::string OptionChoiceError(const Tag_Opzioni& options);

// JSON text from outside, parsed; nullopt with `error` set when it is not JSON.
std::optional<Json> ParseJsonText(std::string_view utf8, std::string& error);
