#pragma once
#include <string>
#include <string_view>

// The text of a PostgreSQL connection setting in either form libpq reads: a URI
// ("postgresql://user:secret@host/db?password=secret", keys percent-encoded or not) or
// key=value pairs ("host=db password='it''s'"). Read here with libpq's own rules but
// without libpq, so that a password is found (and taken out) even in a text libpq would
// refuse, whose error message would quote it.

// Whether the text holds a password (or an SSL key's password) anywhere libpq would take one.
bool SettingHoldsPassword(std::string_view setting);

// The text with every password taken out, the rest as written. A key=value text that
// cannot be read past some point is kept up to that point only ("...").
std::string SettingWithoutPassword(std::string_view setting);
