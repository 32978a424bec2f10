#pragma once

class PageHost;
class Ui;
struct Workspace;

// Gives the page host a factory for every page node: one line per page, whichever
// layer's ui/ folder the page lives in.
void RegisterPages(PageHost& host, Workspace& ws, Ui& ui);
