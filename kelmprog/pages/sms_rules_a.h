#pragma once
#include <string>
#include <vector>

struct ImageState;
struct Tag_GlobalBuffer;

// The input rules of variant A that the SMS page owns and the voice dialer page applies
// to the same input records: service inputs, the panel's use of the GSM line on input 4
// (the gateway) and call switching on input 4. They exist from firmware 1.10 on; on an
// older communicator the flags they set are cleared instead. Inputs count from 0.

// Whether the current customer's firmware has the service, gateway and call-switch options.
bool InputOptionsAvailable(const ImageState& ws);

// A click on the service tick of `input`. A service input calls no one and sends nothing,
// and input 4 can no longer be the gateway or switch calls.
void ApplyServiceRule(ImageState& ws, int input);
// Input 4 used as the GSM line carries nothing of its own.
void ApplyGatewayRule(ImageState& ws);
// Input 4 switching calls calls phone number 1 and nothing else.
void ApplyCallSwitchRule(ImageState& ws);

// A click on input 4's GSM line or call-switch tick; false (nothing changes) before 1.10.
bool ClickGateway(ImageState& ws);
bool ClickCallSwitch(ImageState& ws);

// Whether the phone-number ticks of `input` refuse clicks: a service input, or input 4
// while it is the gateway or switches calls.
bool PhoneTicksLocked(const Tag_GlobalBuffer& image, int input);
// Whether input 4's phone-number ticks are greyed out (nothing to choose there now).
bool GatewayOrSwitch(const Tag_GlobalBuffer& image, int input);

// The drop-downs' choices.
// The SMS texts an input sends: item 0 is the "none" text, items 1..8 the SMS texts'
// names (language text 63 and the number).
std::vector<std::string> SmsChoicesA(const ImageState& ws);
// A stored choice as the item a drop-down shows: item 0 for an index outside the list.
int ShownChoice(int stored, const std::vector<std::string>& items);
// The index stored for a pick: the first item with the picked item's text (two voice
// messages of the same name are one message to the installer). -1 for a pick outside.
int StoredChoice(int picked, const std::vector<std::string>& items);
// Whether input `input`'s SMS drop-downs refuse a new choice (input 4 used as the GSM line).
bool SmsChoiceLocked(const Tag_GlobalBuffer& image, int input);
// Whether input `input`'s voice message refuses a new choice (also while a service input).
bool VoiceChoiceLocked(const Tag_GlobalBuffer& image, int input);
