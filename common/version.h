#pragma once
#include <string>

// What a program says for --version: the release this build belongs to and the source
// revision it was built from. The revision comes from a generated source of its own, so
// a new commit relinks the programs instead of recompiling what includes this header.

// The release, e.g. "1.0".
const char* ProgramVersion();

// The source revision (git describe: a commit, "-dirty" when the tree had changes), or
// "unknown" for a build outside a git checkout without KELM_REVISION set.
const char* SourceRevision();

// "<program> <release> (revision <revision>)", the first line of every --version.
std::string VersionLine(const std::string& programName);
