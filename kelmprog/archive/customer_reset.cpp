/*
 * Blanks the current customer's particulars as of now and gives it a fresh customer code; the
 * image reset runs that as its customer step.
 */
#include "archive/customer_reset.h"

#include "archive/customer_list.h"
#include "config/image.h"
#include "config/image_state.h"

void ResetCustomerRecord(ImageState& ws, Ui& ui) {
    BlankCustomerParticulars(ws.CurrentCustomer, std::chrono::system_clock::now());
    ws.CurrentCustomer.CodiceCliente = NewCustomerCode(ws, ui);
}

void ResetImageAndCustomer(ImageState& ws, Ui& ui) {
    ResetImage(ws, true, [&](CustomerRecord&) { ResetCustomerRecord(ws, ui); });
}
