#include "archive/customer_reset.h"

#include "archive/customer_list.h"
#include "config/image.h"
#include "frame/workspace.h"

void ResetCustomerRecord(Workspace& ws, Ui& ui) {
    BlankCustomerParticulars(ws.CurrentCustomer, std::chrono::system_clock::now());
    ws.CurrentCustomer.CodiceCliente = NewCustomerCode(ws, ui);
}

void ResetImageAndCustomer(Workspace& ws, Ui& ui) {
    ResetImage(ws, true, [&](CustomerRecord&) { ResetCustomerRecord(ws, ui); });
}
