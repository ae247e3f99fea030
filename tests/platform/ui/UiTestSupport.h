// Test support for the drawn interface: a manual clock behind the main run loop for the length of a
// test, small images made from pixels, and golden pictures of composed views (a small per-pixel
// tolerance; UI_GOLDENS_UPDATE=1 rewrites them: look at every changed picture before keeping it).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/PngDecoder.h"
#include "platform/ui/drawing/PngEncoder.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/View.h"

namespace ui_test {

// Installs a manual clock on the main run loop; the system clock comes back at the end.
class VirtualClock {
 public:
  VirtualClock() : clock_(std::make_shared<plat::ManualClock>(100.0)) { ns::RunLoop::main().setClock(clock_); }
  ~VirtualClock() {
    ns::RunLoop::main().runUntilIdle();
    ns::RunLoop::main().setClock(nullptr);
  }
  // Moves on, firing what falls due on the way.
  void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }
  double now() const { return clock_->now(); }

 private:
  std::shared_ptr<plat::ManualClock> clock_;
};

// Takes the focus away and drops the keyboard's did-show or did-hide notice that a focus change
// left due a moment later, so that it cannot reach the fields of a later case.
inline void settleKeyboard() {
  if (ui::View* responder = ui::Keyboard::shared().firstResponder()) responder->resignFirstResponder();
  ns::RunLoop::main().cancelPerformRequests(&ui::Keyboard::shared());
}

// Width x height pixels, each the colour the function gives (RGBA, straight).
template <typename Paint>
ui::DecodedImage paintedPixels(int width, int height, Paint paint) {
  ui::DecodedImage pixels;
  pixels.width = width;
  pixels.height = height;
  // Sized first and written in place: GCC 12 at -O2 takes inserts into an empty vector for writes
  // past its end (a false -Wstringop-overflow).
  pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  auto at = pixels.rgba.begin();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::array<std::uint8_t, 4> colour = paint(x, y);
      at = std::copy(colour.begin(), colour.end(), at);
    }
  }
  return pixels;
}

// An image of those pixels.
template <typename Paint>
ns::Ref<ui::Image> paintedImage(int width, int height, Paint paint) {
  return ui::Image::imageWithPixels("painted", paintedPixels(width, height, paint));
}

// The composed pixel at (x, y) of a compositor (premultiplied RGBA).
inline std::array<int, 4> pixelAt(const ui::Compositor& compositor, int x, int y) {
  const std::uint8_t* p = compositor.pixels().data() + (static_cast<std::size_t>(y) * compositor.width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Compares a composed PNG with the golden picture `folder`/`name`.png, or writes it there when the
// environment variable `update` is "1". A mismatch (a channel off by more than 8 in more than a
// quarter of a percent of the pixels) fails the test and leaves the PNG beside the test build.
inline void expectGoldenPng(const ns::Data& png, const std::filesystem::path& folder, const std::string& name,
                            const char* update) {
  const std::filesystem::path golden = folder / (name + ".png");
  const char* updating = std::getenv(update);
  if (updating != nullptr && std::string(updating) == "1") {
    std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(png.bytes()),
                                                  static_cast<std::streamsize>(png.length()));
    return;
  }
  std::ifstream file(golden, std::ios::binary);
  ASSERT_TRUE(file) << golden;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::optional<ui::DecodedImage> expected = ui::decodePng(ns::Data::fromString(bytes));
  const std::optional<ui::DecodedImage> actual = ui::decodePng(png);
  ASSERT_TRUE(expected && actual);
  ASSERT_EQ(expected->width, actual->width);
  ASSERT_EQ(expected->height, actual->height);
  int differing = 0;
  for (std::size_t p = 0; p < actual->rgba.size(); p += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (std::abs(actual->rgba[p + c] - expected->rgba[p + c]) > 8) {
        ++differing;
        break;
      }
    }
  }
  if (differing > actual->width * actual->height / 400) {
    const std::filesystem::path written = std::filesystem::path(TEST_BINARY_DIR) / (name + "_actual.png");
    std::ofstream(written, std::ios::binary).write(reinterpret_cast<const char*>(png.bytes()),
                                                   static_cast<std::streamsize>(png.length()));
    ADD_FAILURE() << name << ": " << differing << " pixels differ; the capture is " << written;
  }
}

// Composes the view in a buffer of its size and compares it with the golden picture `name` of
// tests/fixtures/ui (UI_GOLDENS_UPDATE=1 rewrites it).
inline void expectGolden(ui::View& view, const std::string& name, double scale = 1.0) {
  const ui::Rect frame = view.frame();
  ui::Compositor compositor(static_cast<int>(frame.size.width * scale), static_cast<int>(frame.size.height * scale),
                            scale);
  compositor.compose(&view);
  const std::optional<ns::Data> png = compositor.pngScreenshot();
  ASSERT_TRUE(png.has_value());
  expectGoldenPng(*png, std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/ui", name, "UI_GOLDENS_UPDATE");
}

}  // namespace ui_test
