/*
 * Turns a command-line source name into a SourceRef, and reads a configuration from a JSON file.
 * ParseSourceRef checks the "working", "customer:", "version:" and "unit:" names in that order,
 * and takes any other text as a file path. ReadConfigurationFile reads the bytes, parses the JSON,
 * and then takes either a whole customer document or a bare image. It fills the caller's
 * Configuration only when every step succeeded.
 */
#include "compare/configuration_source.h"

#include "common/files.h"
#include "common/text.h"
#include "config/customer_document.h"
#include "config/image_json.h"

#include <charconv>

namespace {

// Accepts only text that is wholly a number of at least 1: "12" gives 12, while "12a", "0", "-3"
// and empty text all give nullopt.
template <class T> std::optional<T> PositiveNumber(std::string_view text) {
    T value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

// Keeps what follows the last slash or backslash, so "dir\rossi.json" gives "rossi.json"; a path
// with neither is returned whole.
std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::optional<SourceRef> ParseSourceRef(std::string_view text, std::string& error) {
    SourceRef ref;
    if (text == "working")
        return ref;
    if (text.starts_with("customer:")) {
        // substr(9) skips the nine characters of "customer:".
        const auto serial = PositiveNumber<int>(text.substr(9));
        if (!serial) {
            error = "customer:SERIAL takes a customer's serial: " + std::string(text);
            return std::nullopt;
        }
        return SourceRef{SourceKind::Customer, *serial, 0, {}};
    }
    if (text.starts_with("version:")) {
        const std::string_view rest = text.substr(8);
        // The serial is what comes before the first colon after "version:", and the number is all
        // that follows it. "version:7:3" gives serial 7 and version 3; "version:7" fails for lack
        // of a colon, and "version:7:3:4" fails because "3:4" is not wholly a number.
        const auto colon = rest.find(':');
        const auto serial =
            colon == std::string_view::npos ? std::nullopt : PositiveNumber<int>(rest.substr(0, colon));
        const auto number = colon == std::string_view::npos
                                ? std::nullopt
                                : PositiveNumber<std::int64_t>(rest.substr(colon + 1));
        if (!serial || !number) {
            error = "version:SERIAL:NUMBER takes a customer's serial and a version's number: " +
                    std::string(text);
            return std::nullopt;
        }
        return SourceRef{SourceKind::Version, *serial, *number, {}};
    }
    if (text.starts_with("unit:")) {
        // A bare "unit:" is refused. Any non-empty rest is kept as the port, with no further
        // check.
        if (text.size() == 5) {
            error = "unit:PORT takes the communicator's port: " + std::string(text);
            return std::nullopt;
        }
        return SourceRef{SourceKind::Unit, 0, 0, std::string(text.substr(5))};
    }
    // Text matching none of the names above is a path. With the "file:" prefix, "file:working"
    // names a file called working.
    const std::string_view path = text.starts_with("file:") ? text.substr(5) : text;
    if (path.empty()) {
        error = "no file named";
        return std::nullopt;
    }
    return SourceRef{SourceKind::File, 0, 0, std::string(path)};
}

std::string ReadConfigurationFile(const std::string& path, Configuration& configuration) {
    std::string error;
    const auto bytes = ReadFileBytes(path, &error);
    if (!bytes)
        return path + ": " + (error.empty() ? std::string("cannot be read") : error);
    const auto json = ParseJsonText(*bytes, error);
    if (!json)
        return path + ": " + error;
    // The file is read into a local Configuration, which is moved into the caller's only at the
    // end, so any failure leaves the caller's object unchanged.
    Configuration read;
    if (IsCustomerDocument(*json)) {
        CustomerDocument document;
        if (error = CustomerDocumentFromJson(*json, document); !error.empty())
            return path + ": " + error;
        read.Image = document.Image;
        read.Customer = document.Customer;
        read.Note = document.Note;
    } else if (error = ImageFromJson(*json, read.Image); !error.empty()) {
        return path + ": " + error;
    }
    // The label is the file's name without its folder, whether the file held a customer or a bare
    // image.
    read.Label = FileName(path);
    configuration = std::move(read);
    return {};
}
