/*
 * Counts what a configuration transfer moved and words the message that closes it. ReportFor fills
 * the record and phone-number counts from the working image. It leaves Seconds and Verified at
 * their defaults for the holder of the report to set. ClosingText then turns the finished report
 * into text.
 */
#include "exchange/transfer_report.h"

#include "base/texts.h"
#include "common/firmware.h"
#include "common/text.h"
#include "config/image_state.h"
#include "config/phone_book_i.h"
#include "config/records_a.h"
#include "config/records_i.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kPhoneEntriesA = 8;
constexpr std::size_t kPhoneEntriesI = 95;
constexpr int kRecordsA10 = 3;
constexpr int kRecordsA11 = 14;

int NumbersIn(const ImageState& ws) {
    const std::size_t entries = ws.IsVariantI() ? kPhoneEntriesI : kPhoneEntriesA;
    int count = 0;
    for (std::size_t i = 0; i < entries; ++i)
        count += TrimSpaces(ws.Image.NumeriTelefonici[i].Numero).empty() ? 0 : 1;
    for (int i = 0; i < 4 && ws.IsVariantI(); ++i)
        count += TrimSpaces(CentreNumber(ws.Image.ComDig, i).str()).empty() ? 0 : 1;
    return count;
}

int RecordsOf(const ImageState& ws, bool upload) {
    if (!ws.IsVariantI())
        return RecordFamily(ws.CurrentCustomer.Rel_firmware.str()) == FirmwareFamily::V11 ? kRecordsA11
                                                                                          : kRecordsA10;
    if (!upload)
        return kPxRecords;
    // Empty texts are not stored.
    const PxTexts texts = BuildPxRecords(ws.Image);
    return int(std::count_if(texts.begin(), texts.end(),
                             [](const std::string& t) { return !TrimSpaces(t).empty(); }));
}

// One decimal place, so 12.43 becomes "12.4".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

} // namespace

TransferReport ReportFor(const ImageState& ws, bool upload) {
    TransferReport r;
    r.Upload = upload;
    r.Records = RecordsOf(ws, upload);
    r.PhoneNumbers = NumbersIn(ws);
    return r;
}

std::string ClosingText(const ImageState& ws, const TransferReport& r) {
    std::string text = ws.Text(r.Upload ? Texts::UploadFinished : Texts::DownloadFinished) + " " +
                       std::to_string(r.Records) + " " + ws.Text(Texts::ClosingRecords) + ", " +
                       std::to_string(r.PhoneNumbers) + " " + ws.Text(Texts::ClosingPhoneNumbers) + " (" +
                       Seconds(r.Seconds) + " s).";
    // The verified line follows on a new line, so the text still ends without a break.
    if (r.Verified)
        text += "\n" + ws.Text(r.Upload ? Texts::UploadVerified : Texts::DownloadVerified);
    return text;
}
