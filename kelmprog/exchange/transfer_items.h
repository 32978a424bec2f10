#pragma once
#include "config/phone_book_i.h"
#include "link/at_link.h"

#include <string>
#include <vector>

// The names a failed transfer gives the installer for what it could not read or store.
std::string RecordNameA(const AppState& app, int record);
std::string RecordNameI(const AppState& app, int record);
std::string PhoneEntryNameA(const AppState& app, int entry);
// A stored message that holds no record ("Stored message 25").
std::string StoredMessageName(const AppState& app, int index);
// Entry numbers as each maker's phone book lays them out: the phone numbers by their
// page's name, the receiving centres and the schedule by theirs, the rest by number.
std::string PhoneEntryNameI(const AppState& app, PhoneModule module, int entry);

// Shows the transfer's failure text, then `listText` and the items, one per line.
void ShowFailedItems(AtLink& link, int failureText, int listText, const std::vector<std::string>& items);
