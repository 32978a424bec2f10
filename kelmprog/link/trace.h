#pragma once
#include <string>
#include <string_view>

struct TComm;
enum class TraceDirection;

// The line as a trace shows it: control and 8-bit bytes escaped (<CR>, <LF>, <SUB>, <FE>).
std::string EscapeTrace(std::string_view bytes);
// The secrets of a PIN command replaced by asterisks: the quoted values and digit runs
// after +CPIN=, +CLCK= or +CPWD= (a two-letter facility such as "SC" stays readable).
std::string MaskSecrets(std::string_view line);

// Hand bytes to the record's trace sink (nothing happens without one). Received bytes are
// collected into lines so that a PIN echoed by the module is masked as a whole.
void TraceSent(TComm& comm, std::string_view bytes);
void TraceReceived(TComm& comm, std::string_view bytes);
void FlushTrace(TComm& comm);
