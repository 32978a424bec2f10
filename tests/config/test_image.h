#pragma once
#include "common/language_table.h"
#include "config/date_time.h"
#include "config/image.h"

// A language with just the words the image's defaults take, and a fixed moment.
const LanguageTable& TestLanguage();
inline constexpr TDateTime kResetMoment = 46371.5; // 15 December 2026, 12:00

// A freshly reset image.
Tag_GlobalBuffer DefaultImage();
