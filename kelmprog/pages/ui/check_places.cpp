/*
 * Maps a problem of the configuration check to where it is edited: its page from PageOf, the
 * control's object name and, for a grid, the row and column. Grid cells take their column from the
 * page classes' enums; plain boxes get row and column -1.
 */
#include "pages/ui/check_places.h"

#include "pages/outputs_page.h"
#include "pages/phone_numbers_page.h"
#include "pages/sms_page_a.h"
#include "pages/sms_page_i.h"

CheckPlace PlaceOf(const CheckProblem& p, bool variantI) {
    const auto cell = [&](const char* grid, int row, int column) {
        return CheckPlace{PageOf(p.Field), grid, row, column};
    };
    const auto box = [&](std::string name) { return CheckPlace{PageOf(p.Field), std::move(name), -1, -1}; };
    switch (p.Field) {
    case CheckField::PhoneName:
        return cell("StringGrid1", p.Item, PhoneNumbersPage::kName);
    case CheckField::PhoneNumber:
        return cell("StringGrid1", p.Item, PhoneNumbersPage::kNumber);
    case CheckField::OutputNumbers:
        // Output numbers sit on a single row, with one column per output counted from kOutput1.
        return cell("StringGrid1", 0, PhoneNumbersPage::kOutput1 + p.Item);
    case CheckField::DialPrefix:
        return box("edPrefisso");
    case CheckField::SmsTextA:
        // Text 0 is the "none" choice, not a row of the grid.
        return cell("StringGrid3", p.Item - 1, SmsTextsGridA::kText);
    case CheckField::SmsActivation:
        return cell("HyperGrid2", p.Item, SmsEventsGridI::kActivation);
    case CheckField::SmsRestore:
        return cell("HyperGrid2", p.Item, SmsEventsGridI::kRestore);
    case CheckField::CommandWord:
        return variantI ? cell("hgOutI", p.Item, OutputsGridI::kCommand)
                        : cell("HyperGrid2", p.Item, OutputsGridA::kCommand);
    case CheckField::SmsCode:
        return box("Edit1");
    case CheckField::CentreNumber:
        // Item 0 names edNumero1, the first centre number box of the digital communicator form.
        return box("edNumero" + std::to_string(p.Item + 1));
    case CheckField::SmsInterval:
        return box("edSmsGiorni");
    case CheckField::ReportInterval:
        return box("edSegGiorni");
    case CheckField::CreditInterval:
        return box("edCredito");
    }
    // A field outside the switch falls back to a box with no name on its page.
    return box({});
}
