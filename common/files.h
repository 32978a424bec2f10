#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whole-file byte I/O and the line rules of our 8-bit text files: CR LF, LF and CR all end a line.

struct FileResult {
    bool ok = true;
    std::string error; // the operating system's words when !ok
};

std::optional<std::string> ReadFileBytes(const std::string& path, std::string* error = nullptr);
FileResult WriteFileBytes(const std::string& path, std::string_view bytes);

struct CreateResult {
    bool ok = true;
    bool Exists = false; // the file was there already: nothing was written
    std::string error;
};
// Writes a new file; an existing file (or anything else of that name) is never replaced.
CreateResult CreateNewFile(const std::string& path, std::string_view bytes);

// Splits text into lines; a final line end does not make an extra empty line.
std::vector<std::string> SplitLines(std::string_view text);
// Joins lines, each ended by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The name under which folder holds name, matched without regard to case (the exact name
// when it exists): language sets come from file systems that ignore case. name itself
// when nothing matches.
std::string EntryNameNoCase(const std::string& folder, std::string_view name);
