/*
 * Keeps the variant A input flags consistent. A service input, input 4 (index 3) as the GSM
 * gateway, and input 4 switching calls each clear what they exclude, and gateway and call
 * switching clear each other. Every rule first checks the customer's firmware and, below 1.10,
 * only clears its own flag. The Click functions toggle a flag and then run the matching Apply
 * rule. The remaining helpers answer which ticks and drop-downs are locked and map drop-down picks
 * to stored indexes.
 */
#include "pages/sms_rules_a.h"

#include "base/texts.h"
#include "common/cp1252.h"
#include "common/firmware.h"
#include "config/image_state.h"
#include "config/page_helpers.h"

namespace {
constexpr int kInput4 = 3;
constexpr int kSmsTextsA = 8;
} // namespace

bool InputOptionsAvailable(const ImageState& ws) {
    // FirmwareAtLeast compares the customer's firmware text with 1.10.
    return FirmwareAtLeast(ws.CurrentCustomer.Rel_firmware.str(), 1.10);
}

void ApplyServiceRule(ImageState& ws, int input) {
    Tag_Ingresso& in = ws.Image.Ingressi[std::size_t(input)];
    if (!InputOptionsAvailable(ws)) {
        in.Serv = 0;
        return;
    }
    // A toggle; the clearing below runs only when the service was just set.
    in.Serv = in.Serv ? 0 : 1;
    if (!in.Serv)
        return;
    in.MaskTel = 0;
    in.MaskSms = 0;
    in.Messaggio = 0;
    in.SmsA = 0;
    in.SmsR = 0;
    // A service on input 4 takes it away from both the gateway and call switching.
    if (input == kInput4) {
        ws.Image.Opzioni.UsaGsm = 0;
        ws.Image.Opzioni.CommutaChiama = 0;
    }
}

void ApplyGatewayRule(ImageState& ws) {
    Tag_Opzioni& o = ws.Image.Opzioni;
    if (!InputOptionsAvailable(ws)) {
        o.UsaGsm = 0;
        return;
    }
    if (o.UsaGsm != 1)
        return;
    Tag_Ingresso& in = ws.Image.Ingressi[kInput4];
    in.Messaggio = 0;
    in.MaskTel = 0;
    in.MaskSms = 0;
    in.SmsA = 0;
    in.SmsR = 0;
    in.Serv = 0;
    o.CommutaChiama = 0;
}

void ApplyCallSwitchRule(ImageState& ws) {
    Tag_Opzioni& o = ws.Image.Opzioni;
    if (!InputOptionsAvailable(ws)) {
        o.CommutaChiama = 0;
        return;
    }
    if (o.CommutaChiama != 1)
        return;
    Tag_Ingresso& in = ws.Image.Ingressi[kInput4];
    in.Messaggio = 0;
    in.MaskTel = 1;
    in.MaskSms = 0;
    in.SmsA = 0;
    in.SmsR = 0;
    in.Serv = 0;
    o.UsaGsm = 0;
}

bool ClickGateway(ImageState& ws) {
    if (!InputOptionsAvailable(ws))
        return false;
    ws.Image.Opzioni.UsaGsm = ws.Image.Opzioni.UsaGsm ? 0 : 1;
    ApplyGatewayRule(ws);
    return true;
}

bool ClickCallSwitch(ImageState& ws) {
    if (!InputOptionsAvailable(ws))
        return false;
    Tag_Opzioni& o = ws.Image.Opzioni;
    // Turning the switch off also drops the phone tick that ApplyCallSwitchRule set; turning it on
    // lets the rule set that tick.
    if (o.CommutaChiama) {
        o.CommutaChiama = 0;
        ws.Image.Ingressi[kInput4].MaskTel = 0;
    } else {
        o.CommutaChiama = 1;
    }
    ApplyCallSwitchRule(ws);
    return true;
}

bool GatewayOrSwitch(const Tag_GlobalBuffer& image, int input) {
    return input == kInput4 && (image.Opzioni.UsaGsm || image.Opzioni.CommutaChiama);
}

bool PhoneTicksLocked(const Tag_GlobalBuffer& image, int input) {
    return image.Ingressi[std::size_t(input)].Serv || GatewayOrSwitch(image, input);
}

std::vector<std::string> SmsChoicesA(const ImageState& ws) {
    // Nine items: the description of SmsS[0] first, then the eight numbered text names.
    std::vector<std::string> items = {Cp1252ToUtf8(ws.Image.SmsS[0].Descrizione)};
    for (int k = 1; k <= kSmsTextsA; ++k)
        items.push_back(ws.ShownText(Texts::SmsTexts) + std::to_string(k));
    return items;
}

int ShownChoice(int stored, const std::vector<std::string>& items) {
    return stored >= 0 && stored < int(items.size()) ? stored : 0;
}

int StoredChoice(int picked, const std::vector<std::string>& items) {
    if (picked < 0 || picked >= int(items.size()))
        return -1;
    // Example: with items "a", "b", "a", a pick of 2 is stored as 0.
    return IndexOfText(items, items[std::size_t(picked)], 0, false);
}

bool SmsChoiceLocked(const Tag_GlobalBuffer& image, int input) {
    return input == kInput4 && image.Opzioni.UsaGsm == 1;
}

bool VoiceChoiceLocked(const Tag_GlobalBuffer& image, int input) {
    return image.Ingressi[std::size_t(input)].Serv || SmsChoiceLocked(image, input);
}
