#pragma once
#include "compare/configuration.h"

#include <optional>

class ArchiveDb;
class LanguageTable;
class Ui;
struct AppState;

// A customer as the archive holds it, read without touching the working configuration or
// the current customer: its particulars, note and image, all as of one moment. Entries
// without a row keep the defaults of the language. nullopt when there is no customer of
// that serial or the archive failed (shown through ui); a detail group that cannot be
// read is shown and keeps its defaults, as a load does.
std::optional<Configuration> ReadArchivedConfiguration(const AppState& app, Ui& ui, int serial);

// The same inside an open transaction (a store reads the rows it is about to replace).
std::optional<Configuration> ReadConfigurationRows(ArchiveDb& db, Ui& ui, int serial,
                                                   const LanguageTable& language);
