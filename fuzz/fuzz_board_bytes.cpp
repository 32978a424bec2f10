// The controller's byte reader: a reply of count data bytes and a checksum, read into the
// 101-byte buffer whatever count a caller asks for, its checksum and its text.
#include "link/line_readers.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int count = data[0];
    const int from = int(static_cast<std::int8_t>(data[1]));
    const int textCount = data[2];
    std::size_t at = 3;
    const CharSource next = [&]() -> int { return at < size ? data[at++] : -1; };
    while (at < size) {
        BoardBuffer buffer;
        buffer.fill(0xAA);
        const std::size_t received = ReadBoardBytes(next, count, buffer);
        if (received > std::size_t(count) + 1 || received > buffer.size())
            std::abort();
        for (std::size_t i = received; i < buffer.size(); ++i)
            if (buffer[i] != 0)
                std::abort(); // zeroed first
        (void)BoardChecksumOk(buffer, received);
        const std::string text = BoardBytesToText(buffer, from, textCount);
        if (text.size() > std::size_t(textCount))
            std::abort();
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 32)
                std::abort();
        if (received == 0)
            break;
    }
    return 0;
}
