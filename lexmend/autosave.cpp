/*
 * Keeps a language window's unsaved texts on disk so they outlive the window. CaptureUnsaved
 * gathers the touched texts and their context into an AutosaveState, and AutosaveJson and
 * ParseAutosave convert it to and from JSON. AutosaveSlot writes it under a per-window name and
 * holds a lock on that name. On a later start, OrphanedAutosaves finds the files whose lock it can
 * take, keeps those locks and lists their states newest first. RestoreChanges turns a state back
 * into row changes for the document.
 */
#include "lexmend/autosave.h"

#include "common/plain_files.h"
#include "common/text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kPattern = "autosave-*.json";

std::unique_ptr<QLockFile> LockFor(const std::string& path) {
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(path + kLockSuffix));
    // Only a lock whose process is gone is stale: a window may run for days.
    lock->setStaleLockTime(0);
    return lock;
}
} // namespace

AutosaveState CaptureUnsaved(const LanguageDocument& doc, const std::vector<std::size_t>& touchedRows,
                             const LanguageFolders& folders, const ProductSelection& products) {
    AutosaveState state;
    // The root is stored absolute, so SameLanguageRoot can compare it later from another working
    // directory.
    state.LanguageRoot = QFileInfo(QString::fromStdString(folders.Root())).absoluteFilePath().toStdString();
    state.ShippedRoot = folders.ShippedRoot();
    state.Origin = doc.OriginLanguage();
    state.Products = products;
    state.ReadDestination = doc.ReadDestination();
    state.Destination = doc.DestinationLanguage();
    for (const KeptText& kept : KeepTexts(doc, touchedRows))
        state.Texts.push_back({kept.Id, doc.DestinationPage().ToUtf8(kept.Text)});
    if (doc.HasNotes())
        state.Notes = doc.NotesText();
    state.SavedAt = QDateTime::currentSecsSinceEpoch();
    return state;
}

std::vector<RowChange> RestoreChanges(const LanguageDocument& doc, const AutosaveState& state) {
    std::vector<KeptText> texts;
    for (const AutosavedText& text : state.Texts)
        texts.push_back({text.Id, doc.DestinationPage().FromUtf8(text.Text)});
    return ChangesFor(doc, texts);
}

std::string AutosaveJson(const AutosaveState& state) {
    nlohmann::json texts = nlohmann::json::array();
    for (const AutosavedText& text : state.Texts)
        texts.push_back({{"file", text.Id.File},
                         {"number", text.Id.Number},
                         {"line", text.Id.Line},
                         {"text", text.Text}});
    const nlohmann::json json = {{"languageRoot", state.LanguageRoot},
                                 {"shippedRoot", state.ShippedRoot},
                                 {"origin", state.Origin},
                                 {"products", state.Products},
                                 {"readDestination", state.ReadDestination},
                                 {"destination", state.Destination},
                                 {"texts", texts},
                                 {"notes", state.Notes},
                                 {"savedAt", state.SavedAt}};
    // Text bytes a code page has no character for must not stop the work being kept.
    return json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<AutosaveState> ParseAutosave(std::string_view text) {
    // Parsing without exceptions gives a discarded value on bad JSON, which then fails the object
    // check below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("texts") || !json["texts"].is_array())
        return std::nullopt;
    try {
        AutosaveState state;
        state.LanguageRoot = json.value("languageRoot", std::string());
        state.ShippedRoot = json.value("shippedRoot", std::string());
        state.Origin = json.value("origin", std::string());
        state.Products = json.value("products", ProductSelection());
        state.ReadDestination = json.value("readDestination", std::string());
        state.Destination = json.value("destination", std::string());
        state.Notes = json.value("notes", std::string());
        // json.value throws when a key is present with the wrong type, and the catch below turns
        // that into no state.
        state.SavedAt = json.value("savedAt", std::int64_t(0));
        for (const auto& entry : json["texts"])
            state.Texts.push_back({{entry.value("file", std::string()), entry.value("number", 0),
                                    entry.value("line", std::size_t(0))},
                                   entry.value("text", std::string())});
        if (state.Origin.empty())
            return std::nullopt;
        return state;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt; // a field of the wrong kind: a file no Lexmend wrote
    }
}

AutosaveSlot::AutosaveSlot(std::string dir) {
    QDir().mkpath(QString::fromStdString(dir));
    // One name per window: the process, the moment it started, and a count for windows
    // opened within the same millisecond.
    const std::string stem = "autosave-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                             std::to_string(QDateTime::currentMSecsSinceEpoch());
    // Tries the plain stem first, then -1, -2 and so on. After the -100 name it stops with that
    // path whether or not the lock was taken.
    for (int n = 0;; ++n) {
        m_path = JoinNative(dir, stem + (n ? "-" + std::to_string(n) : std::string()) + ".json");
        m_lock = LockFor(m_path);
        if (m_lock->tryLock(0) || n == 100)
            break;
    }
}

AutosaveSlot::~AutosaveSlot() = default;

std::string AutosaveSlot::Write(const AutosaveState& state) {
    // QSaveFile writes to a temporary file and replaces the slot's file only on commit, so a
    // failed write leaves the previous autosave whole.
    QSaveFile file(QString::fromStdString(m_path));
    const std::string bytes = AutosaveJson(state);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.commit())
        return file.errorString().toStdString();
    // Records that a file exists, so Discard removes only what this slot wrote.
    m_written = true;
    return {};
}

void AutosaveSlot::Discard() {
    if (m_written)
        QFile::remove(QString::fromStdString(m_path));
    m_written = false;
}

OrphanedAutosaves::OrphanedAutosaves(const std::string& dir) {
    const QDir folder(QString::fromStdString(dir));
    for (const QString& name : folder.entryList({kPattern}, QDir::Files)) {
        const std::string path = folder.filePath(name).toStdString();
        auto claim = LockFor(path);
        if (!claim->tryLock(0))
            continue; // its window is still open
        const auto bytes = ReadRegularFileBytes(path);
        // An unreadable or unparsable file is removed, as is an empty one.
        auto state = bytes ? ParseAutosave(*bytes) : std::nullopt;
        if (!state || (state->Texts.empty() && state->Notes.empty())) {
            QFile::remove(QString::fromStdString(path)); // nothing in it to give back
            continue;
        }
        m_found.push_back({path, std::move(*state)});
        // The claim is kept for this object's life, so another window starting meanwhile cannot
        // offer the same autosave.
        m_claims.push_back(std::move(claim));
    }
    // Sorted newest first, by the time each state was captured.
    std::sort(m_found.begin(), m_found.end(),
              [](const Found& a, const Found& b) { return a.State.SavedAt > b.State.SavedAt; });
}

OrphanedAutosaves::~OrphanedAutosaves() = default;

bool SameLanguageRoot(const AutosaveState& state, const std::string& root) {
    const QFileInfo kept(QString::fromStdString(state.LanguageRoot)), here(QString::fromStdString(root));
    // exists is checked first because canonicalFilePath is empty for a missing path, which would
    // otherwise match another missing root.
    return kept.exists() && kept.canonicalFilePath() == here.canonicalFilePath();
}

void OrphanedAutosaves::Forget(const Found& item) {
    // Only the file is removed; its claim stays held in m_claims until the object is destroyed.
    QFile::remove(QString::fromStdString(item.Path));
}
