#pragma once
#include "common/code_page.h"

#include <string>
#include <vector>

// The words (UTF-8) for destination lines a load could not pair as they stand. Line numbers
// count from 1; at most a few lines are quoted, the rest counted.

// Lines whose key is a number not written with five digits, taken for that number
// because no five-digit line has it.
std::string DescribeRepairedKeys(const std::vector<std::string>& lines,
                                 const std::vector<std::size_t>& indexes, const CodePage& page);

// Lines no row takes; the save cannot write them.
std::string DescribeUnusedLines(const std::vector<std::string>& lines,
                                const std::vector<std::size_t>& numbers, const std::string& extension,
                                const CodePage& page);
