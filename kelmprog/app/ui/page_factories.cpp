#include "app/ui/page_factories.h"

#include "app/ui/page_host.h"
#include "app/workspace.h"

#include <QWidget>

void RegisterPages(PageHost& host, Workspace& ws, Ui& ui) {
    // Nodes without a factory show a blank page.
    (void)host;
    (void)ws;
    (void)ui;
}
