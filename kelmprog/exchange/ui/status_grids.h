#pragma once
#include "base/ui/captioned_table_model.h"
#include "exchange/status_state.h"

#include <functional>
#include <string>

// The three grids of the variant I status page. A picture cell carries its picture
// (Qt::DecorationRole), its number in the status or polarity image list (kImageRole),
// its on/off state (Qt::CheckStateRole) and a text for assistive technology.

inline constexpr int kImageRole = Qt::UserRole + 1;

using TextOf = std::function<std::string(int)>;

class WarningsModel : public CaptionedTableModel {
    Q_OBJECT
public:
    enum Column { Name, State, ColumnCount };
    static constexpr int kRows = 8;
    WarningsModel(TextOf text, QObject* parent);
    void SetStatus(const Tag_StatoDispositivo& status);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TextOf m_text;
    Tag_StatoDispositivo m_status;
};

class InputsModel : public CaptionedTableModel {
    Q_OBJECT
public:
    enum Column { RowNumber, Polarity, State, Service, ServiceNames, ColumnCount };
    static constexpr int kRows = 4;
    InputsModel(TextOf text, QObject* parent);
    void SetInputs(const StatusInputs& inputs);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TextOf m_text;
    StatusInputs m_inputs;
};

class OutputsModel : public CaptionedTableModel {
    Q_OBJECT
public:
    enum Column { RowNumber, Polarity, State, Timed, Timer, OnTime, ColumnCount };
    static constexpr int kRows = 4;
    OutputsModel(TextOf text, QObject* parent);
    void SetOutputs(const StatusOutputs& outputs);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TextOf m_text;
    StatusOutputs m_outputs;
};
