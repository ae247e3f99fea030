// DebugView: the frame's on-screen debug text lines (and the game's debug spheres), class-wide.
// Printf queues up to kMaxPrints lines of at most kMaxPrintLength characters while a font is
// known; the game draws the queued lines with the font and renderer held here, then clears them.
//
// Life cycle: Init (during the game's pre-load) -> Printf ... / ClearPrints per frame -> Release.
// Ownership: the view owns the renderer, the sphere model and the sphere block; the font belongs to
// its font resource, which is not referenced (the game keeps its fonts loaded).
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/strings/VyrString.h"

class JovRenderer;
class QexPowerVRModel;
class VyrFont;

class DebugView {
 public:
  static constexpr int kMaxPrints = 128;
  static constexpr int kMaxPrintLength = 63;
  static constexpr std::size_t kSphereBlockSize = 800;

  struct Print {
    int x = 0;
    int y = 0;
    char text[kMaxPrintLength + 1] = {};
  };

  DebugView() = delete;

  // Resets the counts, makes the storage, binds the sphere model when a name is given (and the
  // model resource exists), takes the font of the font resource `font_name` (null when missing)
  // and makes a GL ES 1 interface renderer.
  static void Init(const char* font_name, const char* sphere_model_name);
  // Queues a line at (x, y); dropped when kMaxPrints are queued or there is no font, cut to
  // kMaxPrintLength characters.
  static void Printf(int x, int y, const char* format, ...) VYR_PRINTF_FORMAT(3, 4);
  // Frees everything Init made and forgets the font.
  static void Release();

  static int GetNumPrints() { return num_prints_; }
  static const Print& GetPrint(int index) { return prints_[static_cast<std::size_t>(index)]; }
  static void ClearPrints() { num_prints_ = 0; }
  static VyrFont* GetFont() { return font_; }
  static JovRenderer* GetRenderer() { return renderer_.get(); }
  static QexPowerVRModel* GetSphereModel() { return sphere_model_.get(); }
  static uint8_t* GetSpheres() { return spheres_.get(); }
  static int& NumSpheres() { return num_spheres_; }

 private:
  static std::unique_ptr<JovRenderer> renderer_;
  static VyrFont* font_;
  static std::unique_ptr<QexPowerVRModel> sphere_model_;
  static std::unique_ptr<uint8_t[]> spheres_;
  static std::unique_ptr<Print[]> prints_;
  static int num_prints_;
  static int num_spheres_;
};
