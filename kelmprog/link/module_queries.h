#pragma once
#include "link/at_link.h"
#include "link/module_info.h"

#include <string>

// The product word that starts the communicator's revision text.
inline constexpr const char* kProductWord = "KELM";

// Identifies the module behind a variant I controller (manufacturer, model, revision,
// IMEI, IMSI, operator). False only when the controller does not enter pass-through.
bool ModuleIdentify(AtLink& link, ModuleInfo& info, bool leave, bool mode);

// Checks the communicator's firmware family against Rel_firmware, reading the revision
// text from SMS slot 1: 0 same family, 1 other family, 2 no port or no answer, 3 not the
// communicator's answer. Rewrites Rel_firmware to the device's version when the selected
// one is in a known family.
enum FirmwareCheckResult { FirmwareSame = 0, FirmwareOther = 1, FirmwareNoAnswer = 2, FirmwareForeign = 3 };
int FirmwareCheck(AtLink& link);

// Asks the network for the SIM's credit and shows the answer (text 164 when it gives none).
bool CreditQuery(AtLink& link, bool leave, bool mode);

// The identity of a variant A module as the polling thread reads it: model, manufacturer,
// revision, IMEI, SIM card number (slots 0 to 4). Stops early when stop() says so.
// Returns false when stopped.
bool ReadModuleIdentityA(AtLink& link, ModuleInfo& info, const std::function<bool()>& stop);
