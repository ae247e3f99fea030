// Pictures of pages for a person to look at: written only when ZD_CAPTURE_DIR names a folder.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ui/ViewRenderer.h"
#include "ui/View.h"

// The view as drawn, to <ZD_CAPTURE_DIR>/<name>.png.
inline void captureForLook(ui::View& view, const char* name) {
  const char* folder = std::getenv("ZD_CAPTURE_DIR");
  if (folder == nullptr) return;
  std::shared_ptr<cairo_surface_t> picture = ui::renderSubtree(view, 1.0);
  const std::string file = std::string(folder) + "/" + name + ".png";
  EXPECT_EQ(cairo_surface_write_to_png(picture.get(), file.c_str()), CAIRO_STATUS_SUCCESS) << file;
}
