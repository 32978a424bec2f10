#pragma once
// A core header that draws.
#include <QWidget>
#include <string>
