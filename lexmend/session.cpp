#include "lexmend/session.h"

#include "common/cp1252.h"
#include "common/text.h"
#include "lexmend/display_checks.h"

namespace {
void AddLoadProblems(std::vector<std::string>& messages, const std::vector<LoadProblem>& problems) {
    for (const auto& p : problems) {
        messages.push_back(Cp1252ToUtf8(p.LastKey));
        messages.push_back(p.FileName);
        messages.push_back(p.Message);
    }
}
} // namespace

std::vector<std::string> OpenOriginLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                            std::string_view language, const ProductSelection& products) {
    FileListResult list = folders.ListFiles(language, products);
    std::vector<std::string> messages = std::move(list.Errors);
    doc.StartOrigin(std::move(list.Names));
    AddLoadProblems(messages, doc.LoadColumn(folders, language, Column::Origin));
    return messages;
}

std::vector<std::string> OpenDestinationLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                                 std::string_view language) {
    std::vector<std::string> messages;
    AddLoadProblems(messages, doc.LoadColumn(folders, language, Column::Destination));
    return messages;
}

std::vector<std::string> SaveLanguage(LanguageDocument& doc, const LanguageFolders& folders,
                                      std::string_view name) {
    std::vector<std::string> messages;
    // A longer language's folder also makes the name "exist": make sure its own folder does.
    const FileResult created = folders.CreateLanguageFolder(name);
    if (!created.ok) {
        messages.push_back(created.error);
    } else {
        for (const auto& p : doc.SaveDestination(folders, name))
            messages.push_back(p.Message);
    }
    doc.SetDestinationLanguage(std::string(name));
    return messages;
}

DocumentReport ReportDocument(const LanguageDocument& doc) {
    DocumentReport report;
    report.Rows = doc.RowCount();
    for (std::size_t i = 0; i < doc.RowCount(); ++i) {
        const std::string& text = doc.Row(i).Destination;
        if (TrimSpaces(text).empty())
            ++report.EmptyDestination;
        const auto width = LcdRowWidth(doc, i);
        if (width && text.size() > std::size_t(*width))
            report.LcdTooLong.push_back(i);
    }
    return report;
}
