/*
 * Converts a customer record to and from JSON through its field visitor. Reading fills a fresh
 * record and keeps it only when no JsonFieldError is thrown.
 */
#include "config/customer_json.h"

Json CustomerToJson(const CustomerRecord& customer) {
    return JsonWriteVisitor::ToJson(customer);
}

std::string CustomerFromJson(const Json& json, CustomerRecord& customer) {
    CustomerRecord read;
    try {
        JsonReadVisitor::FromJson(json, "", read);
    } catch (const JsonFieldError& e) {
        return e.what();
    }
    customer = std::move(read);
    return {};
}
