#pragma once
#include <string_view>

// What a value read from a communicator may hold before it is believed. A byte garbled on
// the cable mostly turns a value into one no writer makes: a letter in a phone number, a
// control character in a text, a record without its keys or cut short.

// A number as a configuration holds it: digits, "*", "#", "+", "," (a dial pause) and
// blanks; a letter or a control character is a byte garbled on the way. Empty is no number.
bool IsDialNumber(std::string_view number);
// One character of such a number.
bool IsDialCharacter(char c);
// A text of the configuration: Windows-1252 characters that print (no control characters,
// no code points the code page leaves undefined).
bool IsStoredText(std::string_view text);
// The variant I record PXn (1..17) has its form: the keys of its groups in order, and its
// closing ";" (PX1 to PX4); the texts of PX5 to PX17 are any stored text.
bool HasPxRecordForm(int n, std::string_view text);
