// ZDRegisterUserInterface: the UI framework's start-up registration: installs the shared notice
// centre and the page loader and error pages as the client's, registers the root controller and the
// tabbed dashboard with the page loader, and registers the resource classes the client finds by name.
#pragma once

// Safe to call more than once.
void ZDRegisterUserInterface();
