#pragma once
#include "base/ui/grid/page_form.h"
#include "pages/outputs_page.h"

class KeyFilterEdit;
class PageGrid;
class QGroupBox;
class QLabel;
struct ImageState;

// The outputs page: the variant's outputs grid (HyperGrid2 for variant A, hgOutI for
// variant I), the polarity legend and the SMS code box Edit1.
class TfrmUscite : public PageForm {
    Q_OBJECT
public:
    TfrmUscite(ImageState& ws, Ui& ui, QWidget* parent = nullptr);

    PageGrid& Grid() const { return *m_grid; }

protected:
    void StoreValues() override;

private:
    void BuildControls();
    void SetCaptions();

    ImageState& m_ws;
    OutputsPage m_page;
    QGroupBox* m_group = nullptr;
    PageGrid* m_grid = nullptr;
    QLabel* m_codeLabel = nullptr;
    KeyFilterEdit* m_code = nullptr;
};
