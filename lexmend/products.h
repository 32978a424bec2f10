#pragma once
#include "common/branding.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The maker's programs that share one language folder, each owning the files of some
// extensions. Which of them are installed beside the tool decides which files an origin
// takes and which highlight menus are offered.

struct ProductRow {
    std::string Text;
    int Code = 0;
};

// The device-type names of the given codes that are not empty, joined by separator.
std::string JoinDeviceTypeNames(const DeviceTypeNameTable& names, std::initializer_list<int> codes,
                                std::string_view separator);

// The product list, in its fixed order: one row for each product whose program file is
// installed and whose text is not empty.
std::vector<ProductRow> BuildProductList(const DeviceTypeNameTable& names,
                                         const std::function<bool(std::string_view)>& programInstalled);

// Whether a program file (a Windows name such as "KELMPROG.EXE") is in the folder. Names
// are compared without regard to case, and elsewhere than on Windows the same program
// without ".EXE" counts too, as our own programs are built that way there.
bool ProgramInstalled(const std::string& folder, std::string_view programFile);

// The product codes that are on.
using ProductSelection = std::set<int>;

// Every code of the list, as when all rows are ticked.
ProductSelection SelectAll(const std::vector<ProductRow>& rows);

// Whether a file with this extension is taken when an origin is opened.
bool ExtensionTaken(std::string_view extension, const ProductSelection& on);
