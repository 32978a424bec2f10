#pragma once
#include "base/ui/grid/page_form.h"
#include "pages/sms_page_a.h"

class PageGrid;
class QGroupBox;
struct ImageState;

// The SMS page of variant A: the eight SMS texts (StringGrid3) and the inputs grid
// HyperGrid1 (polarity, the SMS on activation and on restore, the numbers that receive
// them, service, input 4's options). No status strip.
class TfrmSms : public PageForm {
    Q_OBJECT
public:
    TfrmSms(ImageState& ws, Ui& ui, QWidget* parent = nullptr);

    PageGrid& TextsGrid() const { return *m_texts; }
    PageGrid& InputsGrid() const { return *m_inputs; }

protected:
    void StoreValues() override;

private:
    void BuildControls();
    void SetCaptions();

    ImageState& m_ws;
    SmsPageA m_page;
    QGroupBox* m_textsGroup = nullptr;
    QGroupBox* m_inputsGroup = nullptr;
    PageGrid* m_texts = nullptr;
    PageGrid* m_inputs = nullptr;
};
