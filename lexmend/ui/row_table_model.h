#pragma once
#include "common/branding.h"
#include "lexmend/document.h"
#include "lexmend/edit_history.h"
#include "lexmend/row_state.h"

#include <QAbstractTableModel>

#include <optional>

// The grid's view of the document: row number, origin text, destination text. Only the
// destination text of an editable row can change, and every change goes through the
// document's edit steps (so it can be undone); an edit announces its one cell. Texts
// are converted from their column's code page only for the rows on screen.
//
// A filter shows only some rows; grid rows then stand for document rows through a
// table. Rows stay as they are while the user works on them and are chosen anew when a
// filter is chosen or the document is loaded.
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum ColumnIndex { NumberColumn, OriginColumn, DestinationColumn, ColumnCount };

    RowTableModel(LanguageDocument& doc, DocumentEdits& edits, const DeviceTypeNameTable& names,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After a load replaced the rows.
    void Reload();
    // After a command changed some destination texts or row colours (document rows).
    void RowsChanged(const std::vector<std::size_t>& rows);
    void RangeChanged(std::size_t first, std::size_t end);
    void HeadersChanged();

    void SetFilter(RowFilter filter);
    RowFilter Filter() const { return m_filter; }
    std::size_t DocumentRowOf(int gridRow) const;
    std::optional<int> GridRowOf(std::size_t documentRow) const;
    QModelIndex IndexOf(std::size_t documentRow, int column) const;

    LanguageDocument& Document() { return m_doc; }

signals:
    // The user changed a destination text (document row).
    void DestinationEdited(int row);
    // A text held characters the destination's code page cannot store; nothing changed.
    void TextRefused(const QString& characters);

private:
    void ChooseRows();

    LanguageDocument& m_doc;
    DocumentEdits& m_edits;
    const DeviceTypeNameTable& m_names;
    RowFilter m_filter = RowFilter::All;
    std::vector<std::size_t> m_shown; // document rows, when filtered
};

// The words of a row's context: its file, key and line ("English.ln3, key 00119, line 7").
QString RowContext(const LanguageDocument& doc, std::size_t row);
// The context, then the room of the translation and what the checks found, one per line
// (the row number's hint, and the status bar's words for the current row).
QString RowDetails(const LanguageDocument& doc, std::size_t row);
// The same without the room, which the status bar's width counter shows as it changes.
QString RowStatusDetails(const LanguageDocument& doc, std::size_t row);
