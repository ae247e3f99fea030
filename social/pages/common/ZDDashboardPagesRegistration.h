// ZDRegisterDashboardPages: the dashboard pages' start-up registration: registers each page with
// the page loader and installs the pages' class-level services as the facade's (ZDPageHooks). Call
// it after ZDRegisterUserInterface.
#pragma once

// Safe to call more than once.
void ZDRegisterDashboardPages();
