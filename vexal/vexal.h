#pragma once

// The small shared library both programs load at start: the language choice dialog
// and the About box. A plain C interface so either program (or another maker's
// program) can call it without sharing our C++ types. Texts are Windows-1252.

#if defined(_WIN32)
#define VEXAL_API extern "C" __declspec(dllexport)
#else
#define VEXAL_API extern "C" __attribute__((visibility("default")))
#endif

// Lists the sub-folders of LANGUAGE (in the current directory) and lets the user pick
// one. settingsFile names the caller's settings file (kept for callers that pass it);
// buffer holds the current language name, blank-padded; it must have room for 256
// bytes. On OK the chosen name is written into it, zero-terminated; on Cancel it is
// left unchanged. caption is the dialog's title.
VEXAL_API void DoSceltaLingua(const char* settingsFile, char* buffer, const char* caption);

// The About box: the program's title, a logo picture (a file path, may be empty) and the firm.
VEXAL_API void DoABout(const char* title, const char* logoPath, const char* firm);

// Capacity of the DoSceltaLingua buffer, terminator included.
#define VEXAL_LANGUAGE_BUFFER 256
