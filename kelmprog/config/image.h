#pragma once
#include "config/image_types.h"

#include <chrono>
#include <functional>

class LanguageTable;
struct ImageState;
struct CustomerRecord;

// AssignedFunctionCount after a reset: the seven default functions.
inline constexpr int kDefaultAssignedFunctions = 7;

// Every field to zero or empty, then the defaults of each section; the labels of the phone
// book, voice messages and SMS texts are taken from the given language.
void ResetImage(Tag_GlobalBuffer& image, const LanguageTable& language, TDateTime now);

// Resets the customer's particulars for a new customer.
using CustomerReset = std::function<void(CustomerRecord&)>;

// ResetImage on the working image in the current language at the current time, and
// AssignedFunctionCount back to 7. With alsoCustomer the current customer is reset first:
// by resetCustomer when given (the archive's ResetCustomerRecord, which also finds a free
// customer code), else by BlankCustomerParticulars.
void ResetImage(ImageState& ws, bool alsoCustomer, const CustomerReset& resetCustomer = {});

// SerialCli 0, the texts and the note flag cleared, DataUltModifica = now. The customer code
// is left empty for the archive to fill; TipoCentrale and Rel_firmware stay as they are.
void BlankCustomerParticulars(CustomerRecord& customer, std::chrono::system_clock::time_point now);

// The default Contact ID qualifier and code of the fourteen events; nothing else changes.
void DefaultEventCodes(Tag_GlobalBuffer& image);

// The snapshot becomes a copy of the working image.
void TakeSnapshot(ImageState& ws);
// Whether the working image equals the snapshot in every field (texts by value).
bool ImageUnchanged(const ImageState& ws);

// The number of output function flags (FP ... MS over all outputs) that are set.
int CountAssignedFunctions(const Tag_GlobalBuffer& image);

// A language text, a blank and the number written with at least two digits ("Phone 03"), in
// the language's own page: for what the window and messages show.
std::string NumberedLabel(const LanguageTable& language, int textNumber, int n);

// The default label of phone-book entry n (1..100), voice message n (1..8) or SMS text n
// (0..8), as the configuration holds it: in Windows-1252, with the English words where the
// language's do not fit that page.
std::string DefaultPhoneLabel(const LanguageTable& language, int n);
std::string DefaultMessageLabel(const LanguageTable& language, int n);
std::string DefaultSmsText(const LanguageTable& language, int n);
