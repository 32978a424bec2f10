#pragma once
#include <string>

// Who is at work, as the system names them (UTF-8): the computer's name on the network and
// the user's login name. Empty when the system does not say.
std::string WorkstationName();
std::string UserName();
