/*
 * Loads the origin and destination languages into a document, saves its destination texts as a
 * language, and reports on the document's rows. Loading turns the document's LoadProblem list into
 * messages: blocking problems become errors, and the others become notices when the caller asks
 * for them. Opening the origin first leaves out files whose destination names would clash. Saving
 * checks in turn that some file is writable, that the texts fit the target's declared code page
 * and that the folder can be made, then writes the files; it sets the destination language name on
 * every return path.
 */
#include "lexmend/session.h"

#include "common/text.h"
#include "lexmend/display_checks.h"
#include "lexmend/text_checks.h"
#include "lexmend/texts.h"

#include <map>

namespace {
void AddLoadProblems(const LanguageDocument& doc, std::vector<std::string>& errors,
                     std::vector<std::string>* notices, const std::vector<LoadProblem>& problems) {
    for (const auto& p : problems) {
        // Non-blocking problems are kept only when the caller passed a notices list.
        if (!p.Blocking) {
            if (notices)
                notices->push_back(p.FileName + ": " + p.Message);
            continue;
        }
        // A problem without a file name is reported as its message alone.
        if (p.FileName.empty()) {
            errors.push_back(p.Message);
            continue;
        }
        // LastKey holds origin code page bytes, so it is converted to UTF-8 for the message.
        const std::string after =
            p.LastKey.empty() ? std::string() : Lx(LexTexts::AfterKey, {doc.OriginPage().ToUtf8(p.LastKey)});
        errors.push_back(Lx(LexTexts::FileNotReadable, {p.FileName + after, p.Message}));
    }
}

bool Blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

std::vector<FileClash> FindFileClashes(const std::vector<std::string>& names, std::string_view language) {
    // A name no language would give: the clash does not depend on the destination's name.
    constexpr std::string_view kProbe = "\x01";
    std::map<std::string, std::vector<std::size_t>> byTarget;
    // Names are grouped by their destination name upper-cased, so names that differ only in case
    // also clash.
    for (std::size_t k = 0; k < names.size(); ++k)
        byTarget[UpperAscii(DestinationName(names[k], language, kProbe))].push_back(k);
    std::vector<FileClash> clashes;
    for (const auto& [target, files] : byTarget) {
        if (files.size() < 2)
            continue;
        // In each group, the file whose destination name for this language equals its own name is
        // kept; when there is none, the first one listed is kept.
        std::size_t owner = files.front();
        for (std::size_t k : files)
            if (EqualsNoCase(DestinationName(names[k], language, language), names[k])) {
                owner = k;
                break;
            }
        for (std::size_t k : files)
            if (k != owner)
                clashes.push_back({names[owner], names[k]});
    }
    return clashes;
}

std::vector<std::string> OpenOriginLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                            std::string_view language, const ProductSelection& products,
                                            std::vector<std::string>* notices) {
    FileListResult list = folders.ListFiles(language, products);
    std::vector<std::string> errors = std::move(list.Errors);
    // Each file left out is reported together with the file kept and the name both would be saved
    // under, and is then removed from the list.
    for (const FileClash& clash : FindFileClashes(list.Names, language)) {
        errors.push_back(Lx(LexTexts::FileClashLeftOut,
                            {clash.LeftOut, clash.Kept,
                             DestinationName(clash.Kept, language, Lx(LexTexts::DestinationPlaceholder))}));
        std::erase(list.Names, clash.LeftOut);
    }
    if (list.Names.empty())
        errors.push_back(Lx(LexTexts::NoFilesForPrograms, {folders.FolderOf(language)}));
    doc.StartOrigin(std::move(list.Names));
    AddLoadProblems(doc, errors, notices, doc.LoadColumn(folders, language, Column::Origin));
    return errors;
}

std::vector<std::string> OpenDestinationLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                                 std::string_view language,
                                                 std::vector<std::string>* notices) {
    std::vector<std::string> errors;
    AddLoadProblems(doc, errors, notices, doc.LoadColumn(folders, language, Column::Destination));
    return errors;
}

std::vector<std::string> SaveLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                      std::string_view name, std::vector<std::string>* notices) {
    std::vector<std::string> errors;
    const auto done = [&] {
        doc.SetDestinationLanguage(std::string(name));
        return errors;
    };
    bool anyWritable = false;
    // Stops at the first file whose SaveBlock is empty, which marks it as writable.
    for (std::size_t k = 0; k < doc.Files().size() && !anyWritable; ++k)
        anyWritable = doc.SaveBlock(k).empty();
    // When no file can be written, each file's reason is listed and nothing is written.
    if (!anyWritable) {
        errors.push_back(
            Lx(doc.Files().empty() ? LexTexts::NothingSavedNoFiles : LexTexts::NothingSavedUnreadable));
        for (std::size_t k = 0; k < doc.Files().size(); ++k)
            errors.push_back(
                Lx(LexTexts::FileNotSaved, {doc.DestinationFileName(k, name), doc.SaveBlock(k)}));
        return done();
    }
    // Both existence checks run before the folder is created below.
    const bool existed = DirectoryExists(folders.FolderOf(name));
    const bool ownFolder = DirectoryExists(folders.WritableFolderOf(name));
    const CodePage* target = &doc.DestinationPage();
    // An existing language's declared code page wins over the document's, and a declaration that
    // cannot be read stops the save.
    if (existed) {
        const LanguageCodePage declared = folders.CodePageOf(name);
        if (!declared.Error.empty()) {
            errors.push_back(Lx(LexTexts::NothingSavedBecause, {declared.Error}));
            return done();
        }
        target = declared.Page;
    }
    if (target != &doc.DestinationPage()) {
        const auto unfit = doc.RowsUnfitFor(*target);
        // Rows that cannot be written in the target page stop the save. Only the first ten are
        // named, 1-based, with ", ..." added when there are more.
        if (!unfit.empty()) {
            std::string rows;
            for (std::size_t i = 0; i < unfit.size() && i < 10; ++i)
                rows += (i ? ", " : "") + std::to_string(unfit[i] + 1);
            errors.push_back(Lx(LexTexts::NothingSavedCodePage, {name, target->Name(), Num(unfit.size()),
                                                                 rows + (unfit.size() > 10 ? ", ..." : "")}));
            return done();
        }
        doc.ConvertDestination(*target);
    }
    // A longer language's folder also makes the name "exist": make sure its own folder does.
    const FileResult created = folders.CreateLanguageFolder(name);
    if (!created.ok) {
        errors.push_back(created.error);
        return done();
    }
    // A code page file is written only when this save created the folder and the page is not
    // Windows-1252.
    if (!ownFolder && target->Number() != CodePage::Windows1252().Number()) {
        const FileResult declared = WriteLanguageCodePage(folders.WritableFolderOf(name), *target);
        if (!declared.ok)
            errors.push_back(declared.error);
    }
    std::vector<SaveNotice> saved;
    // Each problem that SaveDestination returns is added as an error.
    for (const auto& p : doc.SaveDestination(folders, name, &saved))
        errors.push_back(p.Message);
    if (notices)
        for (const auto& n : saved)
            notices->push_back(n.Message);
    return done();
}

OriginLoss OriginTextsLost(const LanguageDocument& doc, std::string_view name) {
    OriginLoss loss;
    // Only saving under the origin language's own name can lose origin texts; the names are
    // compared trimmed and without regard to case.
    if (!EqualsNoCase(TrimSpaces(name), doc.OriginLanguage()))
        return loss;
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const DocumentRow& row = doc.Row(i);
        // A row counts as replaced when its destination differs from its origin in the
        // destination's form. Emptied counts the rows among these whose translation is blank while
        // their origin is not.
        if (doc.OriginAsDestination(i) == row.Destination)
            continue;
        ++loss.Replaced;
        if (Blank(row.Destination) && !Blank(row.Origin))
            ++loss.Emptied;
    }
    return loss;
}

std::string DescribeOriginLoss(const LanguageDocument& doc, const OriginLoss& loss) {
    return Lx(LexTexts::OriginLoss, {doc.OriginLanguage(), Num(loss.Replaced), Num(loss.Emptied)});
}

DocumentReport ReportDocument(const LanguageDocument& doc) {
    DocumentReport report;
    report.Rows = doc.RowCount();
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const DocumentRow& row = doc.Row(i);
        if (Blank(row.Destination))
            ++report.EmptyDestination;
        // A row the save cuts is listed only as cut, not as too long as well.
        if (SaveCuts(doc, i))
            report.Cut.push_back(i);
        else if (TooLong(doc, i))
            report.TooLong.push_back(i);
        // Translation checks are counted only for editable rows.
        if (doc.Editable(i) && CheckTranslation(row.Origin, row.Destination) != 0)
            report.Checks.push_back(i);
    }
    return report;
}

std::string NewLanguageNameProblem(const LanguageFolders& folders, std::string_view name) {
    const std::string trimmed = TrimSpaces(name);
    // The length limit applies only to a language whose folder does not exist yet, so an existing
    // longer name is still accepted.
    if (trimmed.size() > kNewLanguageNameLength && !DirectoryExists(folders.FolderOf(trimmed)))
        return Lx(LexTexts::NameTooLong, {Num(kNewLanguageNameLength)});
    return {};
}
