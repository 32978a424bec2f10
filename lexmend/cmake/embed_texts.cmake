# Turns the English file of Lexmend's own texts into a C++ array, so the program has
# its words even where no language folder can be read.
# Usage: cmake -DIN=<English.lnm> -DOUT=<file.cpp> -P embed_texts.cmake
file(READ "${IN}" content HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
file(WRITE "${OUT}.tmp"
    "// Made from ${IN} by embed_texts.cmake: do not edit.\n"
    "#include <cstddef>\n"
    "extern const unsigned char kBuiltInEnglishTexts[] = {${bytes} 0x00};\n"
    "extern const std::size_t kBuiltInEnglishTextsSize = sizeof(kBuiltInEnglishTexts) - 1;\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
