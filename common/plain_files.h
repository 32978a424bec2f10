#pragma once
#include <optional>
#include <string>

// ReadFileBytes for files that must be plain files: a FIFO, a device or a folder is not
// opened for reading at all (a FIFO without a writer would hold the reader for ever).
// *notRegular says what it was instead ("a folder", "a FIFO", ...), empty for a plain file.
std::optional<std::string> ReadRegularFileBytes(const std::string& path, std::string* error = nullptr,
                                                std::string* notRegular = nullptr);
// What the path is when it exists and is not a plain file ("a folder", "a FIFO", "a
// device", "a socket", "not a plain file"); empty for a plain file or nothing there.
std::string NonRegularKind(const std::string& path);
