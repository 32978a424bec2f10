#pragma once
#include "base/customer_record.h"
#include "config/image_types.h"
#include "config/json_fields.h"

#include <string>

// A whole customer as one JSON document: {"Customer": ..., "Note": ..., "Image": ...}, as
// `kelmctl customers export` writes it and the history keeps each version.
struct CustomerDocument {
    CustomerRecord Customer;
    std::string Note; // Windows-1252
    Tag_GlobalBuffer Image;
};

Json CustomerDocumentToJson(const CustomerRecord& customer, const std::string& note,
                            const Tag_GlobalBuffer& image);

// Reads a document; on failure the result says which key or field is wrong (the document
// is then untouched). "Note" may be absent; no other key may be there.
std::string CustomerDocumentFromJson(const Json& json, CustomerDocument& document);

// Whether a JSON value is such a document rather than a bare image.
bool IsCustomerDocument(const Json& json);
