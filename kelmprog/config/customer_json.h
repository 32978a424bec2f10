#pragma once
#include "base/customer_record.h"
#include "config/json_fields.h"

#include <string>

// The customer record as JSON: SerialCli, Nome, ..., Rel_firmware by their field names
// (docs/json-format.md).
Json CustomerToJson(const CustomerRecord& customer);
// Reads a whole record; on failure the record is untouched and the result names the field.
std::string CustomerFromJson(const Json& json, CustomerRecord& customer);
