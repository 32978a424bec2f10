#include "link/board.h"

#include "base/texts.h"
#include "link/at_answer.h"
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
    link.Pause(200);
    const bool entered = AtReadChar(link) == kBoardAccepted;
    if (entered)
        link.Guard(GuardGap::AfterPassThroughEntry);
    return entered;
}

bool BoardLeave(AtLink& link) {
    AtSendByte(link, kBoardLeave);
    link.Pause(200);
    // The end of the module's last line may still be arriving before the controller's answer.
    int c = AtReadChar(link);
    while (c == '\r' || c == '\n')
        c = AtReadChar(link);
    const bool left = c == kBoardLeave;
    if (left)
        link.Guard(GuardGap::AfterPassThroughExit);
    return left;
}

bool BoardEnterWithTries(AtLink& link, bool mode) {
    for (int tries = 0; tries < 3 && !link.Abandoned(); ++tries) {
        if (tries > 0) {
            AtResync(link);
            BoardLeave(link);
            AtResync(link);
        }
        if (BoardEnter(link, mode)) {
            if (tries > 0)
                AtResync(link); // the module ends (and may refuse) the bytes meant for the controller
            return true;
        }
    }
    return false;
}

bool BoardLeaveConfirmed(AtLink& link) {
    for (int tries = 0; tries < 3 && !link.Abandoned(); ++tries) {
        if (tries > 0)
            AtResync(link);
        if (BoardLeave(link) || BoardGreets(link))
            return true;
    }
    return false;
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
