/*
 * Registers with a PageHost one factory per page, keyed by PageId. The host calls a factory with
 * its page area as the parent whenever that node opens. Each factory captures the workspace and ui
 * by reference, so both must outlive the host.
 */
#include "app/ui/page_factories.h"

#include "app/ui/page_host.h"
#include "app/workspace.h"
#include "exchange/ui/call_lists_page.h"
#include "exchange/ui/status_page.h"
#include "pages/ui/digital_communicator_form.h"
#include "pages/ui/outputs_form.h"
#include "pages/ui/phone_numbers_form.h"
#include "pages/ui/sms_form.h"
#include "pages/ui/sms_form_i.h"
#include "pages/ui/voice_dialer_form.h"

#include <QWidget>

void RegisterConfigurationPages(PageHost& host, Workspace& ws, Ui& ui) {
    // Nodes without a factory show a blank page.
    host.SetPageFactory(PageId::PhoneNumbers,
                        [&ws, &ui](QWidget* parent) { return new TfrmTelefono(ws, ui, parent); });
    host.SetPageFactory(PageId::VoiceDialer,
                        [&ws, &ui](QWidget* parent) { return new TfrmAvvTel(ws, ui, parent); });
    host.SetPageFactory(PageId::Outputs,
                        [&ws, &ui](QWidget* parent) { return new TfrmUscite(ws, ui, parent); });
    // The variant is read on each call and not at registration, so reopening the page after a
    // variant change builds the other form.
    host.SetPageFactory(PageId::Sms, [&ws, &ui](QWidget* parent) -> QWidget* {
        if (ws.IsVariantI())
            return new TfrmSmsI(ws, ui, parent);
        return new TfrmSms(ws, ui, parent);
    });
    host.SetPageFactory(PageId::DigitalCommunicator,
                        [&ws, &ui](QWidget* parent) { return new TfrmComDig(ws, ui, parent); });
}

// Factories are stored by id and a later call for the same id replaces the earlier one, so this
// runs after the configuration pages and only adds the exchange screens.
void RegisterPages(PageHost& host, Workspace& ws, Ui& ui, LcdDisplay* mainLcd) {
    RegisterConfigurationPages(host, ws, ui);
    host.SetPageFactory(PageId::CallLists,
                        [&ws, &ui](QWidget* parent) { return new TfrmChiamate(ws, ui, parent); });
    // mainLcd may be null (the header's default) and is passed to the status page unchanged.
    host.SetPageFactory(PageId::Status, [&ws, &ui, mainLcd](QWidget* parent) {
        return new TfrmStato(ws, ui, mainLcd, parent);
    });
}
