#pragma once
#include "compare/configuration.h"

class LanguageTable;

// Two customers with something set on every page of their model, for the sheet's tests and
// the pictures of its first pages: variant A at firmware 1.10 and variant I.
Configuration SampleCustomerA(const LanguageTable& language);
Configuration SampleCustomerI(const LanguageTable& language);
