// GameResources: the preload that creates every font, model, texture, popup image and sound the
// game's screens use and registers each in the global resource set under a short name, in a fixed
// order, before the title screen (the sounds' files are read right after its first frame). The
// screens fetch them by name (VyrGlobalResourceSet).
//
// What a resource does with a missing or unreadable file is its own affair (a log line, no
// content); the preload does not check. The resources stay in the global set until the process
// ends; DeallocPreLoads releases only the debug overlay.
//
// Threads: main thread, with the GL context current (fonts load their atlas on creation).
#pragma once

class VyrFilePath;

namespace GameResources {

// Loads everything, then starts the debug overlay with the font "zubnfo"; `font_scale` is
// 1 / (content scale x relative DPI). The sounds are registered with their loads waiting: the
// first screen draws without them.
void PreLoad(float font_scale);
// Runs the sounds' waiting loads, in the preload's order; after the first frame.
void LoadSounds();
// Creates the font resource, takes a reference (which loads it) and, when it gave a font, scales
// the font by `scale` on every axis.
void LoadFontWithScale(const char* name, const VyrFilePath& path, float scale);
// Creates the texture "popup_message_%02d" of `id` from `path`.
void LoadPopup(int id, const VyrFilePath& path);
// Releases the debug overlay.
void DeallocPreLoads();

}  // namespace GameResources
