#pragma once
#include "base/ui/grid/page_form.h"
#include "pages/voice_dialer_page.h"

class PageGrid;
class QCheckBox;
class QGroupBox;
class QRadioButton;
struct ImageState;

// The voice dialer page of variant A: the inputs grid HyperGrid1 (polarity, voice
// message, numbers to call, service, input 4's options), the voice messages grid
// StringGrid2, the voice mode, the recall option and the polarity legend. No status strip.
class TfrmAvvTel : public PageForm {
    Q_OBJECT
public:
    TfrmAvvTel(ImageState& ws, Ui& ui, QWidget* parent = nullptr);

    PageGrid& InputsGrid() const { return *m_inputs; }
    PageGrid& MessagesGrid() const { return *m_messages; }

protected:
    void StoreValues() override;

private:
    void BuildControls();
    void SetCaptions();
    void FillValues();

    ImageState& m_ws;
    VoiceDialerPage m_page;
    QGroupBox* m_inputsGroup = nullptr;
    QGroupBox* m_messagesGroup = nullptr;
    QGroupBox* m_modeGroup = nullptr;
    QGroupBox* m_recallGroup = nullptr;
    PageGrid* m_inputs = nullptr;
    PageGrid* m_messages = nullptr;
    QRadioButton* m_modes[3] = {};
    QCheckBox* m_recall = nullptr;
};
