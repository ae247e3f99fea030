// plat::SdlLibrary: the SDL2 entry points the window surface and its touches use, loaded when a
// window is first asked for rather than with the program. Headless runs never open a window, and
// SDL2 brings some thirty shared libraries (display servers, sound servers) whose loading would
// otherwise be a good part of every start-up.
//
// get() loads the library and resolves every entry point once, on whichever thread asks first; the
// table stays for the rest of the process. Null, with a log line, when the library or an entry point
// is missing: there is then no window, as on a machine without a display. Calls on a window or an
// event that came from SDL use the table without asking again.
#pragma once

#include <SDL2/SDL.h>

// <SDL2/SDL_syswm.h> defines it, with Xlib's header and its macros: only plat::x11 needs the fields.
struct SDL_SysWMinfo;

namespace plat {

struct SdlLibrary {
  // The loaded library, or null when it cannot be loaded. Any thread.
  static const SdlLibrary* get();

  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem;
  decltype(&::SDL_GetError) GetError;
  decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
  decltype(&::SDL_GL_SetAttribute) GL_SetAttribute;
  decltype(&::SDL_GL_SetSwapInterval) GL_SetSwapInterval;
  decltype(&::SDL_CreateWindow) CreateWindow;
  decltype(&::SDL_DestroyWindow) DestroyWindow;
  decltype(&::SDL_GL_CreateContext) GL_CreateContext;
  decltype(&::SDL_GL_DeleteContext) GL_DeleteContext;
  decltype(&::SDL_GL_MakeCurrent) GL_MakeCurrent;
  decltype(&::SDL_GL_GetCurrentContext) GL_GetCurrentContext;
  decltype(&::SDL_GL_SwapWindow) GL_SwapWindow;
  decltype(&::SDL_PollEvent) PollEvent;
  decltype(&::SDL_GetWindowFromID) GetWindowFromID;
  decltype(&::SDL_GetWindowSize) GetWindowSize;
  SDL_bool (*GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info);
};

}  // namespace plat
