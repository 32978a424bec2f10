#pragma once
#include "compare/configuration.h"
#include "config/image_origin.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ArchiveDb;
class LanguageTable;
class Ui;
struct AppState;

// Each customer's history: every store keeps the configuration it stored as a numbered
// version (the customer, its note and its image), with the moment, the workstation and
// user, and what brought the configuration about. A version is written in the store's own
// transaction, so a store and its version are there together or not at all. The oldest
// versions beyond the setting's count are dropped as new ones come.

// What brought a version's configuration about: the causes of a store, and Earlier for
// what a customer held when the history began (its first store by a program that keeps one).
enum class VersionCause { Edit, Download, Upload, Import, Restore, Earlier };

VersionCause CauseOf(ConfigurationCause cause);
// The language text that names a cause.
int CauseText(VersionCause cause);

// Who stored and when.
struct VersionStamp {
    std::chrono::system_clock::time_point Moment{};
    std::string Workstation; // UTF-8
    std::string User;        // UTF-8
};
// Now, on this computer, by this user.
VersionStamp StampNow();

struct VersionInfo {
    std::int64_t Number = 0; // 1 for a customer's first version, never used twice
    // Unknown (nullopt) for the configuration found when the history began.
    std::optional<std::chrono::system_clock::time_point> Moment;
    std::string Workstation;
    std::string User;
    VersionCause Cause = VersionCause::Edit;
};

// ---- Inside a store's or a delete's transaction ----

// Before a store rewrites a customer's detail rows: a customer stored before the history
// began (rows, but no version) keeps what its rows hold as its first version, Earlier,
// with the particulars and note being stored (the master row is already rewritten).
void KeepEarlierConfiguration(ArchiveDb& db, int serial, const Configuration& stored,
                              const LanguageTable& language);
// Writes the configuration as the customer's next version and drops the oldest beyond `keep`.
void WriteVersion(ArchiveDb& db, int serial, const Configuration& stored, VersionCause cause,
                  const VersionStamp& stamp, int keep);
// Whether the customer has versions.
bool HasVersions(ArchiveDb& db, int serial);
// Removes a customer's whole history.
void DeleteVersions(ArchiveDb& db, int serial);

// ---- Operations of their own ----

// The customer's versions, newest first; nullopt when the archive failed (shown).
std::optional<std::vector<VersionInfo>> ListVersions(const AppState& app, Ui& ui, int serial);
// One version's configuration; nullopt when there is no such version (VersionGone shown)
// or the archive failed (shown).
std::optional<Configuration> ReadVersion(const AppState& app, Ui& ui, int serial, std::int64_t number);
