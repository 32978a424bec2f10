#pragma once
#include "base/ui/grid/page_form.h"
#include "pages/sms_page_i.h"

class PageGrid;
class PeriodicGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct ExchangeState;

// The SMS page of a variant I communicator: the events grid HyperGrid2, the legend of
// the service uses, and the priority, credit check and periodic SMS groups.
class TfrmSmsI : public PageForm {
    Q_OBJECT
public:
    TfrmSmsI(ExchangeState& ws, Ui& ui, QWidget* parent = nullptr);

    PageGrid& Grid() const { return *m_grid; }

protected:
    void StoreValues() override;

private:
    void BuildControls();
    QGroupBox* BuildPriorityGroup();
    QGroupBox* BuildCreditGroup();
    QGroupBox* BuildPeriodicGroup();
    void SetCaptions();
    void FillValues();
    // The periodic SMS group works while the periodic SMS has a text; the first date and
    // time while no service use of input 1 sets them.
    void UpdatePeriodicGroup();
    void AskCredit();

    ExchangeState& m_ws;
    SmsPageI m_page;
    ServiceLegendGrid m_legendRules;
    QGroupBox* m_eventsGroup = nullptr;
    PageGrid* m_grid = nullptr;
    QGroupBox* m_legendGroup = nullptr;
    PageGrid* m_legend = nullptr;
    QGroupBox* m_priorityGroup = nullptr;
    QRadioButton* m_normal = nullptr;
    QRadioButton* m_high = nullptr;
    QGroupBox* m_creditGroup = nullptr;
    QCheckBox* m_creditCheck = nullptr;
    QLabel* m_creditLabel = nullptr;
    QLineEdit* m_credit = nullptr;
    QPushButton* m_creditButton = nullptr;
    PeriodicGroup* m_periodicGroup = nullptr;
};
