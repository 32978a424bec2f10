#pragma once
#include "compare/configuration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a configuration to compare or print comes from.
enum class SourceKind {
    Working,  // the configuration being edited
    Customer, // an archived customer, by serial
    Version,  // a version of an archived customer's history
    File,     // a JSON file: an image, or a customer as `kelmctl customers export` writes it
    Unit,     // what the connected communicator holds, read by a download
};

struct SourceRef {
    SourceKind Kind = SourceKind::Working;
    int Serial = 0;           // Customer, Version
    std::int64_t Version = 0; // Version: its number in the customer's history
    std::string Path;         // File: the file (UTF-8); Unit on the command line: the port
    friend bool operator==(const SourceRef&, const SourceRef&) = default;
};

// One item to choose from for a source: a customer (its serial) or a version (its number),
// with what the list shows (UTF-8).
struct SourceChoice {
    std::int64_t Id = 0;
    std::string Caption;
};

// The command line's names: "working", "customer:SERIAL", "version:SERIAL:NUMBER",
// "unit:PORT", "file:PATH", or any other text as a file's path. nullopt with `error` set
// for a name that says none of them.
std::optional<SourceRef> ParseSourceRef(std::string_view text, std::string& error);

// Reads a JSON file holding an image or a whole customer. Empty on success (the label is
// the file's name), otherwise the file and what is wrong with it.
std::string ReadConfigurationFile(const std::string& path, Configuration& configuration);
