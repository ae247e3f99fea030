// Pictures of pages for a person to look at.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/views/View.h"

// The view as drawn, to <ZD_CAPTURE_DIR>/<name>.png; nothing without that folder.
inline void captureForLook(ui::View& view, const char* name) {
  const char* folder = std::getenv("ZD_CAPTURE_DIR");
  if (folder == nullptr) return;
  std::shared_ptr<cairo_surface_t> picture = ui::renderSubtree(view, 1.0);
  const std::string file = std::string(folder) + "/" + name + ".png";
  EXPECT_EQ(cairo_surface_write_to_png(picture.get(), file.c_str()), CAIRO_STATUS_SUCCESS) << file;
}

// The view composed as the screen shows it, to <test build folder>/<name>.png; the compositor is
// handed back for checks of its pixels.
inline std::unique_ptr<ui::Compositor> composeForLook(ui::View& view, const std::string& name) {
  const ui::Rect frame = view.frame();
  auto compositor = std::make_unique<ui::Compositor>(static_cast<int>(frame.size.width),
                                                     static_cast<int>(frame.size.height), 1.0);
  compositor->compose(&view);
  const std::optional<ns::Data> png = compositor->pngScreenshot();
  EXPECT_TRUE(png);
  if (png) {
    std::ofstream(std::filesystem::path(TEST_BINARY_DIR) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
  }
  return compositor;
}
