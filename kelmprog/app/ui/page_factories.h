#pragma once

class LcdDisplay;
class PageHost;
class Ui;
struct Workspace;

// Gives the page host a factory for every page node: one line per page, whichever
// layer's ui/ folder the page lives in. mainLcd: the main window's LCD panel.
void RegisterPages(PageHost& host, Workspace& ws, Ui& ui, LcdDisplay* mainLcd = nullptr);
// The pages that edit the configuration, without the exchange screens (call lists, status).
void RegisterConfigurationPages(PageHost& host, Workspace& ws, Ui& ui);
