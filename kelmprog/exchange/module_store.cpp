/*
 * Copies a module identity into the polling record while holding its data mutex.
 */
#include "exchange/module_store.h"

#include "exchange/exchange_state.h"

#include <mutex>

void StoreModuleInfo(ExchangeState& ws, const ModuleInfo& info) {
    std::lock_guard lock(ws.Polling.DataMutex);
    ws.Polling.Module = info;
}
