#pragma once
#include "lexmend/document.h"
#include "lexmend/products.h"
#include "lexmend/row_identity.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLockFile;

// Unsaved work kept aside while the user types, so a crash, a kill or a power cut costs
// at most the last half minute: enough to open the same languages again and put the
// texts not yet saved back on top of what the files hold.

inline constexpr int kAutosaveSeconds = 30;

struct AutosavedText {
    RowId Id;
    std::string Text; // UTF-8
};

struct AutosaveState {
    std::string LanguageRoot; // the folders worked on (LanguageFolders' two roots)
    std::string ShippedRoot;
    std::string Origin;
    ProductSelection Products;
    std::string ReadDestination; // the language the destination texts were read from; empty: none
    std::string Destination;     // the name the destination column goes by
    std::vector<AutosavedText> Texts;
    std::string Notes;        // the review states and comments, as the side file holds them
    std::int64_t SavedAt = 0; // seconds since 1970
};

// What the document holds beyond its files: the texts of the rows the edits touched.
AutosaveState CaptureUnsaved(const LanguageDocument& doc, const std::vector<std::size_t>& touchedRows,
                             const LanguageFolders& folders, const ProductSelection& products);
// The changes that put the autosaved texts back into a document opened as the state says.
std::vector<RowChange> RestoreChanges(const LanguageDocument& doc, const AutosaveState& state);

// Whether the state was kept from the folders under root (another start folder's work
// waits for a start there).
bool SameLanguageRoot(const AutosaveState& state, const std::string& root);

std::string AutosaveJson(const AutosaveState& state);
std::optional<AutosaveState> ParseAutosave(std::string_view json);

// The autosave of one running window: a file of its own in the user's autosave folder,
// with a lock the window holds while it runs, so the next start tells a window that
// ended without closing from one still open.
class AutosaveSlot {
public:
    explicit AutosaveSlot(std::string dir);
    ~AutosaveSlot(); // the lock goes; the file stays for the next start unless discarded
    AutosaveSlot(const AutosaveSlot&) = delete;
    AutosaveSlot& operator=(const AutosaveSlot&) = delete;

    // Replaces the file whole (never half written). Gives the system's words on failure.
    std::string Write(const AutosaveState& state);
    // The work was saved or given up on purpose: nothing to offer next time.
    void Discard();
    bool Written() const { return m_written; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_written = false;
};

// Autosaves left by windows that ended without closing, newest first. Each is claimed
// (its lock taken) so two windows starting at once do not both offer it; the claim
// ends with the object, Forget removes the file.
class OrphanedAutosaves {
public:
    explicit OrphanedAutosaves(const std::string& dir);
    ~OrphanedAutosaves();
    OrphanedAutosaves(const OrphanedAutosaves&) = delete;
    OrphanedAutosaves& operator=(const OrphanedAutosaves&) = delete;

    struct Found {
        std::string Path;
        AutosaveState State;
    };
    const std::vector<Found>& Items() const { return m_found; }
    void Forget(const Found& item);

private:
    std::vector<Found> m_found;
    std::vector<std::unique_ptr<QLockFile>> m_claims;
};
