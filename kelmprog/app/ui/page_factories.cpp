#include "app/ui/page_factories.h"

#include "app/ui/page_host.h"
#include "app/workspace.h"
#include "pages/ui/outputs_form.h"
#include "pages/ui/phone_numbers_form.h"

#include <QWidget>

void RegisterPages(PageHost& host, Workspace& ws, Ui& ui) {
    // Nodes without a factory show a blank page.
    host.SetPageFactory(PageId::PhoneNumbers,
                        [&ws, &ui](QWidget* parent) { return new TfrmTelefono(ws, ui, parent); });
    host.SetPageFactory(PageId::Outputs,
                        [&ws, &ui](QWidget* parent) { return new TfrmUscite(ws, ui, parent); });
}
