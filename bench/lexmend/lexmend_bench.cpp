// A language set the size of the maker's largest: 199 files, about 200 000 lines per
// language, opened as origin and destination, searched and saved.
#include "common/files.h"
#include "common/language_table.h"
#include "lexmend/edit_history.h"
#include "lexmend/memory.h"
#include "lexmend/row_state.h"
#include "lexmend/search.h"
#include "lexmend/session.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace fs = std::filesystem;

namespace {
// Per language: 120 × 1200 numbered text rows (144 000), 60 × 500 display rows (30 000), 3 × 2000
// panel rows (6 000) and 16 × 1250 plain rows (20 000), 200 000 lines in 199 files.
constexpr int kTextFiles = 120, kTextLines = 1200;
constexpr int kLcdFiles = 60, kLcdLines = 500;
constexpr int kPlainFiles = 16, kPlainLines = 1250;
constexpr int kPanelLines = 2000;
const char* const kPanelExtensions[] = {".027", ".028", ".033"};

// The folder is created first so that a write into a new language folder succeeds; lines are
// joined with CR LF.
void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    fs::create_directories(path.parent_path());
    WriteFileBytes(path.string(), JoinLinesCrLf(lines));
}

// The language name, then 2 to 6 of the 14 words, then n, e.g. "English door armed 7". Every text
// starting with its language name keeps origin and destination different and puts "Italiano" in
// each destination row.
std::string Words(std::mt19937& random, const char* language, int n) {
    static const char* const kWords[] = {"zone",     "alarm", "door", "window", "battery", "tamper", "armed",
                                         "disarmed", "fault", "test", "user",   "code",    "menu",   "exit"};
    std::string text = language;
    for (int i = 0, count = 2 + int(random() % 5); i < count; ++i)
        text += std::string(" ") + kWords[random() % 14];
    return text + " " + std::to_string(n);
}

// A fixed seed per language (English 1, Italiano 2) makes the set the same on every run.
void WriteLanguage(const fs::path& root, const std::string& language, unsigned seed) {
    std::mt19937 random(seed);
    const fs::path folder = root / "LANGUAGE" / language;
    for (int f = 0; f < kTextFiles; ++f) {
        std::vector<std::string> lines;
        for (int n = 1; n <= kTextLines; ++n)
            lines.push_back(LanguageKey(n) + "=" + Words(random, language.c_str(), n));
        std::shuffle(lines.begin(), lines.end(), random); // pairing is by number, not by place
        WriteLines(folder / (language + ".ln" + std::to_string(100 + f)), lines);
    }
    for (int f = 0; f < kLcdFiles; ++f) {
        std::vector<std::string> lines;
        // The first character cycles through L, C and R by n % 3 (n = 4 gives C), then "16" and
        // the first 12 characters of the words; every third row gets a fixed three-byte tail.
        for (int n = 0; n < kLcdLines; ++n)
            lines.push_back(std::string("LCR"[n % 3], 1) + "16" +
                            Words(random, language.c_str(), n).substr(0, 12) +
                            (n % 3 == 0 ? "\xDB\x01x" : ""));
        WriteLines(folder / (language + "_K8_" + std::to_string(f) + ".00.lcd1"), lines);
    }
    for (const char* extension : kPanelExtensions) {
        std::vector<std::string> lines;
        for (int n = 0; n < kPanelLines; ++n)
            lines.push_back(Words(random, language.c_str(), n) + (n % 4 == 0 ? "\xE8\x02" : ""));
        WriteLines(folder / (language + extension), lines);
    }
    // Named .p10 up to .p25.
    for (int f = 0; f < kPlainFiles; ++f) {
        std::vector<std::string> lines;
        for (int n = 0; n < kPlainLines; ++n)
            lines.push_back(Words(random, language.c_str(), n));
        WriteLines(folder / (language + ".p" + std::to_string(10 + f)), lines);
    }
}

// The same selection is passed to every OpenOriginLanguage here, so every benchmark opens the same
// set of files.
ProductSelection Everything() {
    return {0, 1, 3, 9, 12, 20, 21, 23, 50, 200, 500};
}

// Generated once for the whole run, removed at exit.
struct LanguageSet {
    // A random number in the folder name keeps runs at the same time apart; both languages are
    // written before any benchmark reads them.
    LanguageSet()
        : root(fs::temp_directory_path() / ("lexmend-bench-" + std::to_string(std::random_device{}()))) {
        WriteLanguage(root, "English", 1);
        WriteLanguage(root, "Italiano", 2);
    }
    // The error_code form keeps a failed removal at exit from throwing.
    ~LanguageSet() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    LanguageFolders Folders() const { return LanguageFolders(root.string()); }
    // Origin first, then destination, the same order every benchmark uses.
    LanguageDocument Open() const {
        LanguageDocument doc;
        OpenOriginLanguage(doc, Folders(), "English", Everything());
        OpenDestinationLanguage(doc, Folders(), "Italiano");
        return doc;
    }
    fs::path root;
};

// Built on the first call, inside the first benchmark's setup, and destroyed at program exit,
// which removes the folder.
const LanguageSet& Set() {
    static const LanguageSet set;
    return set;
}

// Both counters are overwritten each iteration with the same values, so the last one stands.
void BM_OpenOriginAndDestination(benchmark::State& state) {
    const LanguageFolders folders = Set().Folders();
    for (auto _ : state) {
        LanguageDocument doc;
        OpenOriginLanguage(doc, folders, "English", Everything());
        OpenDestinationLanguage(doc, folders, "Italiano");
        benchmark::DoNotOptimize(doc.RowCount());
        state.counters["files"] = double(doc.Files().size());
        state.counters["rows"] = double(doc.RowCount());
    }
}
BENCHMARK(BM_OpenOriginAndDestination)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the window does after a load on top: the status bar's counts over every row.
void BM_OpenAndCount(benchmark::State& state) {
    // Building DocumentEdits and its Counts are timed together with the open.
    const LanguageFolders folders = Set().Folders();
    for (auto _ : state) {
        LanguageDocument doc;
        OpenOriginLanguage(doc, folders, "English", Everything());
        OpenDestinationLanguage(doc, folders, "Italiano");
        DocumentEdits edits(doc);
        benchmark::DoNotOptimize(edits.Counts().Total);
    }
}
BENCHMARK(BM_OpenAndCount)->Unit(benchmark::kMillisecond)->Iterations(3);

// Worst cases: nothing matches, so every row is looked at.
void BM_Search(benchmark::State& state, SearchOptions options) {
    // Opened once on the first call, before the timed loop, and shared by the four searches below.
    static const LanguageDocument doc = Set().Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindRow(doc, std::nullopt, options));
}
// The search text can never occur: the generated rows hold only language names, the 14 words and
// numbers.
BENCHMARK_CAPTURE(BM_Search, substring_ignore_case, SearchOptions{"no such words", true, false, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, substring_case_sensitive, SearchOptions{"no such words", false, false, true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, whole_cell, SearchOptions{"no such words", true, true, true})
    ->Unit(benchmark::kMillisecond);
// An empty search text, so the search finds no row to match.
BENCHMARK_CAPTURE(BM_Search, empty_text, SearchOptions{"", true, false, true})->Unit(benchmark::kMillisecond);

// Worst case: every row translated, so every row is looked at.
void BM_NextUntranslated(benchmark::State& state) {
    // A separate static document, opened once before timing starts.
    static const LanguageDocument doc = Set().Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(NextUntranslated(doc, std::nullopt, true));
}
BENCHMARK(BM_NextUntranslated)->Unit(benchmark::kMillisecond);

// A step over every row (a Replace all), undone and done again.
void BM_ReplaceAllUndoRedo(benchmark::State& state) {
    // The Replace all is applied once, untimed; each iteration times one Undo and one Redo of
    // every changed row, and the rows counter reports how many those are.
    LanguageDocument doc = Set().Open();
    DocumentEdits edits(doc);
    const auto changed = edits.Apply(
        "Replace all",
        PlanReplace(doc, {"Italiano", false, false, true}, "Italian", std::nullopt, true).Changes);
    state.counters["rows"] = double(changed.size());
    for (auto _ : state) {
        edits.Undo();
        benchmark::DoNotOptimize(edits.Redo().size());
    }
}
BENCHMARK(BM_ReplaceAllUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyExistingStrings(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LanguageDocument doc = Set().Open();
        // Rows 0, 2, 4 … lose their destination text while timing is paused, giving the copy rows
        // to fill; the document is reopened each iteration because the copy changes it.
        for (std::size_t i = 0; i < doc.RowCount(); i += 2)
            doc.SetDestination(i, "");
        state.ResumeTiming();
        benchmark::DoNotOptimize(CopyExistingStrings(doc).size());
    }
}
BENCHMARK(BM_CopyExistingStrings)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveDestination(benchmark::State& state) {
    LanguageDocument doc = Set().Open();
    const LanguageFolders folders = Set().Folders();
    // Saved as Deutsch rather than as either language just opened; the same document is saved each
    // iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveLanguage(doc, folders, "Deutsch").size());
}
BENCHMARK(BM_SaveDestination)->Unit(benchmark::kMillisecond)->Iterations(3);

// Suggestions for a row, from a memory of every translated row of the full set (the
// window's look-up when the cursor moves). Origins of the set itself: many share words,
// the fuzzy matching's worst case.
void BM_SuggestionsPerRow(benchmark::State& state) {
    static const LanguageDocument doc = Set().Open();
    // The memory is filled once, from every translated row, and reused by every run.
    static const TranslationMemory memory = [] {
        TranslationMemory m;
        FillMemory(m, doc, Set().Folders());
        return m;
    }();
    std::vector<std::string> origins;
    // Samples up to 500 origins at an even step, e.g. 200 000 rows give a step of 400; the loop
    // below cycles through them by modulo.
    for (std::size_t i = 0; i < doc.RowCount() && origins.size() < 500; i += doc.RowCount() / 500)
        origins.push_back(doc.OriginPage().ToUtf8(doc.Row(i).Origin));
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(memory.Suggest(origins[next++ % origins.size()]).size());
    state.counters["units"] = double(memory.Size());
}
BENCHMARK(BM_SuggestionsPerRow)->Unit(benchmark::kMillisecond);

// Open and save as the set grows to 2,000,000 rows a side: the time per row stays the same
// (Complexity reports the fit). Numbered text files of 10,000 rows each.
struct ScaledSet {
    // Rows go in files of 10 000, e.g. 250 000 rows give 25 files per language, .ln100 to .ln124,
    // a short last file when the count is not a multiple. One fixed-seed stream serves English
    // first, then Italiano.
    explicit ScaledSet(std::int64_t rows)
        : root(fs::temp_directory_path() / ("lexmend-scale-" + std::to_string(std::random_device{}()))) {
        constexpr std::int64_t kRowsPerFile = 10000;
        std::mt19937 random(7);
        for (const char* language : {"English", "Italiano"})
            for (std::int64_t f = 0; f * kRowsPerFile < rows; ++f) {
                std::vector<std::string> lines;
                for (std::int64_t n = 1; n <= std::min(kRowsPerFile, rows - f * kRowsPerFile); ++n)
                    lines.push_back(LanguageKey(int(n)) + "=" + Words(random, language, int(n)));
                WriteLines(root / "LANGUAGE" / language /
                               (std::string(language) + ".ln" + std::to_string(100 + f)),
                           lines);
            }
    }
    ~ScaledSet() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// Asking for a new row count deletes the previous set, and its folder, before writing the new one;
// after clear the reference set dangles, which is why the set is looked up again by key.
const ScaledSet& Scaled(std::int64_t rows) {
    static std::map<std::int64_t, std::unique_ptr<ScaledSet>> sets;
    auto& set = sets[rows];
    if (!set) {
        sets.clear(); // one set on disk at a time
        sets[rows] = std::make_unique<ScaledSet>(rows);
    }
    return *sets[rows];
}

void BM_OpenRows(benchmark::State& state) {
    const LanguageFolders folders(Scaled(state.range(0)).root.string());
    for (auto _ : state) {
        LanguageDocument doc;
        OpenOriginLanguage(doc, folders, "English", Everything());
        OpenDestinationLanguage(doc, folders, "Italiano");
        benchmark::DoNotOptimize(doc.RowCount());
    }
    // The row count becomes N, so Complexity(oN) fits time per row against it.
    state.SetComplexityN(state.range(0));
}
// Multiplier 2 over the range gives runs of 250 000, 500 000, 1 000 000 and 2 000 000 rows.
BENCHMARK(BM_OpenRows)
    ->RangeMultiplier(2)
    ->Range(250000, 2000000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The open happens once outside the loop, so only the save is timed.
void BM_SaveRows(benchmark::State& state) {
    const LanguageFolders folders(Scaled(state.range(0)).root.string());
    LanguageDocument doc;
    OpenOriginLanguage(doc, folders, "English", Everything());
    OpenDestinationLanguage(doc, folders, "Italiano");
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveLanguage(doc, folders, "Deutsch").size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveRows)
    ->RangeMultiplier(2)
    ->Range(250000, 2000000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
