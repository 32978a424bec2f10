#pragma once
#include "link/polls_the_app.h"
