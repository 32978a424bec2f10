#pragma once
#include "base/ui/grid/page_form.h"
#include "pages/digital_communicator_page.h"

class KeyFilterEdit;
class PageGrid;
class PeriodicGroup;
class QGroupBox;
class QLabel;
class QPushButton;
struct ImageState;

// The digital communicator page of a variant I communicator: the four receiving centre
// numbers, the Contact ID events grid hgEventi, the default codes button and the
// periodic test report.
class TfrmComDig : public PageForm {
    Q_OBJECT
public:
    TfrmComDig(ImageState& ws, Ui& ui, QWidget* parent = nullptr);

    PageGrid& Grid() const { return *m_grid; }

protected:
    void StoreValues() override;

private:
    void BuildControls();
    void SetCaptions();
    void FillValues();
    void UpdateTestReportGroup();
    void RestoreDefaultCodes();

    ImageState& m_ws;
    DigitalCommunicatorPage m_page;
    QGroupBox* m_numbersGroup = nullptr;
    KeyFilterEdit* m_numbers[4] = {};
    QGroupBox* m_eventsGroup = nullptr;
    PageGrid* m_grid = nullptr;
    QPushButton* m_defaults = nullptr;
    PeriodicGroup* m_testGroup = nullptr;
};
