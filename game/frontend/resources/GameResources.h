// GameResources: the preload that creates every font, model, texture, popup image and sound the
// game's screens use and registers each in the global resource set under a short name, in a fixed
// order, before the title screen (the sounds' files are read right after its first frame). The
// screens fetch them by name (VyrGlobalResourceSet). Textures load on their first reference; the
// interface textures' files are read and decoded ahead of that on worker threads from the start of
// the preload until the first frame is drawn (GLVyrPNGPrefetch).
//
// What a resource does with a missing or unreadable file is its own affair (a log line, no
// content); the preload does not check. The resources stay in the global set until the process
// ends; DeallocPreLoads releases only the debug overlay (and a prefetch still running).
//
// Threads: main thread, with the GL context current (fonts load their atlas on creation).
#pragma once

class VyrFilePath;

namespace GameResources {

// Starts reading and decoding the interface textures' files on worker threads (GLVyrPNGPrefetch);
// needs the file system and its search paths, not GL.
void StartTexturePrefetch();
// Loads everything, then starts the debug overlay with the font "zubnfo"; `font_scale` is
// 1 / (content scale x relative DPI). The sounds are registered with their loads waiting: the
// first screen draws without them.
void PreLoad(float font_scale);
// After the first frame: drops the texture prefetch (what it decoded and nobody took is freed),
// then runs the sounds' waiting loads, in the preload's order.
void LateLoad();
// Creates the font resource, takes a reference (which loads it) and, when it gave a font, scales
// the font by `scale` on every axis.
void LoadFontWithScale(const char* name, const VyrFilePath& path, float scale);
// Creates the texture "popup_message_%02d" of `id` from `path`.
void LoadPopup(int id, const VyrFilePath& path);
// Drops the texture prefetch if it is still there and releases the debug overlay.
void DeallocPreLoads();

}  // namespace GameResources
