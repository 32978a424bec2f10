#pragma once
#include <string>

// The program and its version, as the sheet names what printed it ("Kelmprog 1.0").
std::string ProgramNameAndVersion();
