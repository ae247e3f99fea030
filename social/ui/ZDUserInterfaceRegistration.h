// ZDRegisterUserInterface: the UI framework's start-up registration: installs the shared notice
// centre as the client's and registers the resource classes the client finds by name.
#pragma once

// Safe to call more than once.
void ZDRegisterUserInterface();
