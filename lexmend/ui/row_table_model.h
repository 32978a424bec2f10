#pragma once
#include "common/branding.h"
#include "lexmend/document.h"

#include <QAbstractTableModel>

// The grid's view of the document: row number, origin text, destination text. Only the
// destination text of a row that is not read-only can change; an edit announces its
// one cell. Texts are converted from Windows-1252 only for the rows on screen.
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum ColumnIndex { NumberColumn, OriginColumn, DestinationColumn, ColumnCount };

    RowTableModel(LanguageDocument& doc, const DeviceTypeNameTable& names, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After a load replaced the rows.
    void Reload();
    // After a command changed some destination texts or row colours.
    void RowsChanged(const std::vector<std::size_t>& rows);
    void RangeChanged(std::size_t first, std::size_t end);
    void HeadersChanged();

    LanguageDocument& Document() { return m_doc; }

signals:
    // The user changed a destination text.
    void DestinationEdited(int row);

private:
    LanguageDocument& m_doc;
    const DeviceTypeNameTable& m_names;
};
