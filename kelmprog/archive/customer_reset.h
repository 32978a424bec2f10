#pragma once

class Ui;
struct ImageState;

// Blanks ws.CurrentCustomer for a new customer: serial 0, texts empty, no note, the
// first free customer code and the present moment as last change. Device type and
// firmware stay: they are the program's current ones.
void ResetCustomerRecord(ImageState& ws, Ui& ui);

// A new customer: the image back to the defaults of the current device type and the
// customer reset as above (the image reset with its customer flag set).
void ResetImageAndCustomer(ImageState& ws, Ui& ui);
