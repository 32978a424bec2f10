/*
 * Names the program and its build version for the sheet's facts.
 */
#include "sheet/program_name.h"

std::string ProgramNameAndVersion() {
    return std::string("Kelmprog ") + KELM_PROGRAM_VERSION;
}
