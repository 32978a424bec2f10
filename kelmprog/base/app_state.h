#pragma once
#include "base/customer_record.h"
#include "base/paths.h"
#include "base/settings.h"
#include "common/branding.h"
#include "common/language_table.h"

#include <atomic>
#include <string>

// What every layer of the program may read: the settings and folders, the language
// texts, the branding, the current customer (whose device type and firmware decide the
// variant everywhere) and the flag that ends every wait when the program closes.
// The layers above add their own parts (the link, the configuration image) as classes
// that derive virtually from this one, so the program's Workspace holds one of each.
struct AppState {
    AppSettings Settings;
    AppPaths Paths;
    LanguageTable Language;
    Branding Brand;
    CustomerRecord CurrentCustomer;

    // Written by the main thread only; the worker threads' waits end when it is set.
    std::atomic<bool> AppClosing{false};

    AppState() = default;
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Language text number n of the current language, or the empty text.
    std::string Text(int n) const { return Language.Text(n); }
    // Text n as UTF-8, for what is shown beside the configuration's own texts (a grid's
    // captions, items and hints), which the language's code page may not hold.
    std::string ShownText(int n) const { return Language.Page().ToUtf8(Language.Text(n)); }
    bool IsVariantI() const { return CurrentCustomer.IsVariantI(); }

protected:
    ~AppState() = default;
};

// Free-function spelling of AppState::Text for code that reads better that way.
inline std::string LangText(const AppState& app, int n) {
    return app.Text(n);
}
