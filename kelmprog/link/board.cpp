#include "link/board.h"

#include "base/texts.h"
#include "link/at_transport.h"
#include "link/numbers.h"

bool BoardGreets(AtLink& link) {
    AtSend(link, "?");
    BoardBuffer buffer{};
    return AtReadBytes(link, buffer, 3, true) && BoardBytesToText(buffer, 0, 3) == "PRG";
}

bool BoardEnter(AtLink& link, bool mode) {
    if (!BoardGreets(link))
        return false;
    AtSendByte(link, mode ? kBoardEnterUpload : kBoardEnterPassThrough);
    link.Wait(200);
    return AtReadChar(link) == kBoardAccepted;
}

bool BoardLeave(AtLink& link) {
    AtSendByte(link, kBoardLeave);
    link.Wait(200);
    return AtReadChar(link) == kBoardLeave;
}

// An unopened port is not the controller's fault: the caller goes on. Versions up to
// 1.09 are refused; an answer that is not a number is shown but let through.
bool BoardVersion(AtLink& link, std::string& out, bool warn) {
    if (!AtEnsureOpen(link))
        return true;
    AtSend(link, "6");
    BoardBuffer buffer{};
    if (!AtReadBytes(link, buffer, 3, true))
        return false;
    out = std::string(1, char(buffer[0])) + "." + char(buffer[1]) + char(buffer[2]);
    const auto version = ParseReal(out);
    if (!version) {
        link.Tell(Texts::FirmwareMismatch, MessageKind::Warning);
        return true;
    }
    if (*version >= 0 && *version <= 1.09 + kVersionTolerance)
        return false;
    if (warn)
        link.Tell(Texts::FirmwareMismatch, MessageKind::Warning);
    return true;
}
