// Loading SDL2 by its run-time name and resolving the entry points the window surface uses.
#include "platform/gfx/SdlLibrary.h"

#include <optional>

#include "platform/plat/system/LoadedLibrary.h"

namespace plat {
namespace {

// Builds the process's one table of SDL function pointers. The first get() runs load(), which
// opens the library and fills the table name by name; the outcome, table or nothing, is kept in a
// static that later calls read.
std::optional<SdlLibrary> load() {
  // Static so that the library object outlives this call, as the pointers taken from it do.
  static const LoadedLibrary library("libSDL2-2.0.so.0");
  SdlLibrary sdl{};
  // The chain stops at the first name that fails, leaving the later pointers null, so a partly
  // filled table is dropped whole.
  const bool resolved = library.resolve("SDL_SetHint", sdl.SetHint) &&
                        library.resolve("SDL_InitSubSystem", sdl.InitSubSystem) &&
                        library.resolve("SDL_QuitSubSystem", sdl.QuitSubSystem) &&
                        library.resolve("SDL_GetError", sdl.GetError) &&
                        library.resolve("SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver) &&
                        library.resolve("SDL_GL_SetAttribute", sdl.GL_SetAttribute) &&
                        library.resolve("SDL_GL_SetSwapInterval", sdl.GL_SetSwapInterval) &&
                        library.resolve("SDL_CreateWindow", sdl.CreateWindow) &&
                        library.resolve("SDL_DestroyWindow", sdl.DestroyWindow) &&
                        library.resolve("SDL_GL_CreateContext", sdl.GL_CreateContext) &&
                        library.resolve("SDL_GL_DeleteContext", sdl.GL_DeleteContext) &&
                        library.resolve("SDL_GL_MakeCurrent", sdl.GL_MakeCurrent) &&
                        library.resolve("SDL_GL_GetCurrentContext", sdl.GL_GetCurrentContext) &&
                        library.resolve("SDL_GL_SwapWindow", sdl.GL_SwapWindow) &&
                        library.resolve("SDL_PollEvent", sdl.PollEvent) &&
                        library.resolve("SDL_GetWindowFromID", sdl.GetWindowFromID) &&
                        library.resolve("SDL_GetWindowSize", sdl.GetWindowSize) &&
                        library.resolve("SDL_GetWindowWMInfo", sdl.GetWindowWMInfo);
  if (!resolved) return std::nullopt;
  return sdl;
}

}  // namespace

const SdlLibrary* SdlLibrary::get() {
  // Concurrent first callers wait for one initialisation. An empty result is kept too, so a failed
  // load is not tried again.
  static const std::optional<SdlLibrary> library = load();
  return library ? &*library : nullptr;
}

}  // namespace plat
