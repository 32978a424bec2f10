/*
 * Supplies the compiled-in KELM_VERSION release and joins it with the revision for --version.
 */
#include "common/version.h"

const char* ProgramVersion() {
    return KELM_VERSION;
}

std::string VersionLine(const std::string& programName) {
    return programName + ' ' + ProgramVersion() + " (revision " + SourceRevision() + ')';
}
