#pragma once
#include "base/ui/grid/page_form.h"
#include "pages/phone_numbers_page.h"

class KeyFilterEdit;
class PageGrid;
class QGroupBox;
class QSpinBox;
struct ImageState;

// The phone numbers page: the phone book grid StringGrid1 (names, numbers and, for
// variant I, the SMS marks and the outputs each number may switch), the dial prefix and
// the digits to remove.
class TfrmTelefono : public PageForm {
    Q_OBJECT
public:
    TfrmTelefono(ImageState& ws, Ui& ui, QWidget* parent = nullptr);

    PageGrid& Grid() const { return *m_grid; }
    const PhoneNumbersPage& Rules() const { return m_page; }

protected:
    void StoreValues() override;

private:
    void BuildControls();
    void SetCaptions();
    void FillValues();

    ImageState& m_ws;
    PhoneNumbersPage m_page;
    QGroupBox* m_phoneGroup = nullptr;
    QGroupBox* m_optionsGroup = nullptr;
    QGroupBox* m_prefixGroup = nullptr;
    QGroupBox* m_digitsGroup = nullptr;
    PageGrid* m_grid = nullptr;
    KeyFilterEdit* m_prefix = nullptr;
    QSpinBox* m_digits = nullptr;
};
