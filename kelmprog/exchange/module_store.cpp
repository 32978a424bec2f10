#include "exchange/module_store.h"

#include "frame/workspace.h"

#include <mutex>

void StoreModuleInfo(Workspace& ws, const ModuleInfo& info) {
    std::lock_guard lock(ws.Polling.DataMutex);
    ws.Polling.Module = info;
}
