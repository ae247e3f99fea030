// Test support of the model suites that draw: a headless GL ES 1.1 surface with its GLConfig, the
// engine set up as start-up leaves it ("fs" driver, global resource set), models written with
// podwrite's library from the text sources in tests/fixtures/models, procedurally drawn textures
// beside them, readback, and comparison with the golden captures in tests/fixtures/models/golden.
//
// Goldens are rewritten instead of compared when MODEL_GOLDENS_UPDATE=1 is set:
//   MODEL_GOLDENS_UPDATE=1 build/test/framework_gamecore3d_tests --gtest_filter='ModelGolden*'
#pragma once

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/podwrite/PodFileWriter.h"
#include "apps/podwrite/PodSource.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "framework/IPhoneApp/shell/GLConfig.h"
#include "platform/gfx/PngImage.h"
#include "platform/gfx/Surface.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/support/VyrLogCapture.h"

namespace model_test {

// Portrait, as the scene cameras' 2/3 aspect expects.
constexpr int kWidth = 80;
constexpr int kHeight = 120;

inline std::filesystem::path FixtureFolder() {
  return std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/models";
}

// A texture of one colour, or a checker of two colours in 2×2-texel cells.
inline plat::PngImage Texture(int size, const std::vector<uint8_t>& colour,
                              const std::vector<uint8_t>& second = {}) {
  plat::PngImage image;
  image.width = size;
  image.height = size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool other = !second.empty() && ((x / 2 + y / 2) % 2 == 1);
      const std::vector<uint8_t>& c = other ? second : colour;
      image.pixels.insert(image.pixels.end(), c.begin(), c.end());
    }
  }
  return image;
}

class ModelGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SurfaceOptions options;
    options.widthPoints = kWidth;
    options.heightPoints = kHeight;
    options.scale = 1;
    options.glVersion = 1;
    options.headless = true;
    surface_ = plat::Surface::create(options);
    ASSERT_TRUE(surface_ != nullptr && surface_->glVersion() == 1);
    config_ = std::make_unique<GLConfig>();
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    ASSERT_TRUE(VyrGlobalResourceSet::Initialise(0, 64));
    WriteTexture("checker.png", Texture(16, {230, 60, 40, 255}, {240, 220, 60, 255}));
    WriteTexture("glass.png", Texture(4, {40, 90, 255, 128}));
    WriteTexture("glow.png", Texture(4, {60, 200, 60, 255}));
    WriteTexture("red.png", Texture(4, {255, 0, 0, 255}));
    WriteTexture("green.png", Texture(4, {0, 255, 0, 255}));
    WriteTexture("white.png", Texture(4, {255, 255, 255, 255}));
  }
  void TearDown() override {
    VyrGlobalResourceSet::Cleanup();
    VyrFileSystem::Cleanup();
    config_.reset();
    surface_.reset();
  }

  void WriteTexture(const std::string& name, const plat::PngImage& image) {
    ASSERT_TRUE(image.write(directory_.path() / name));
  }
  // The fixture model `name` written as <temp>/<name>.pod; returns its file-system name.
  std::string WriteModel(const std::string& name) {
    std::ifstream in(FixtureFolder() / (name + ".model"));
    std::stringstream text;
    text << in.rdbuf();
    PodScene scene;
    std::string bytes, error;
    EXPECT_TRUE(PodSource::Parse(text.str(), scene, error)) << error;
    EXPECT_TRUE(PodFileWriter::Write(scene, bytes, error)) << error;
    return WriteFile(name + ".pod", bytes);
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(directory_.path() / name, std::ios::binary) << bytes;
    return "fs:" + (directory_ / name);
  }

  // Clears to dark grey with depth testing on, texturing on unit 0, no lighting or blending.
  void BeginFrame() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
  }
  // A view of x in [−1, 1] and y in [−1.5, 1.5] looking down −z.
  void FlatView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(-1.0f, 1.0f, -1.5f, 1.5f, -10.0f, 10.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // Where (x, y) of the flat view lands in the framebuffer.
  static int PixelX(float x) { return static_cast<int>((x + 1.0f) / 2.0f * kWidth); }
  static int PixelY(float y) { return static_cast<int>((y + 1.5f) / 3.0f * kHeight); }

  // RGBA of the whole framebuffer, bottom row first.
  std::vector<uint8_t> Read() const {
    glFinish();
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y) {
    return &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
  }

  // Compares with golden/<name>.png: no more than 0.5% of the pixels may differ by more than 8 in
  // any channel (rasterisers differ along edges). With MODEL_GOLDENS_UPDATE=1 the golden is written.
  void ExpectGolden(const std::string& name, const std::vector<uint8_t>& pixels) {
    const std::filesystem::path file = FixtureFolder() / "golden" / (name + ".png");
    plat::PngImage capture;
    capture.width = kWidth;
    capture.height = kHeight;
    for (int y = kHeight - 1; y >= 0; --y) {
      const uint8_t* row = Pixel(pixels, 0, y);
      capture.pixels.insert(capture.pixels.end(), row, row + kWidth * 4);
    }
    const char* update = std::getenv("MODEL_GOLDENS_UPDATE");
    if (update != nullptr && std::string(update) == "1") {
      ASSERT_TRUE(capture.write(file));
      return;
    }
    const std::optional<plat::PngImage> golden = plat::PngImage::read(file);
    ASSERT_TRUE(golden.has_value()) << file;
    ASSERT_EQ(golden->width, kWidth);
    ASSERT_EQ(golden->height, kHeight);
    int differing = 0;
    for (std::size_t p = 0; p < capture.pixels.size(); p += 4) {
      for (std::size_t c = 0; c < 4; ++c) {
        if (std::abs(capture.pixels[p + c] - golden->pixels[p + c]) > 8) {
          ++differing;
          break;
        }
      }
    }
    if (differing > kWidth * kHeight / 200) {
      const std::filesystem::path actual = std::filesystem::path(TEST_BINARY_DIR) / (name + "_actual.png");
      capture.write(actual);
      ADD_FAILURE() << name << ": " << differing << " pixels differ; capture written to " << actual;
    }
  }

  test_support::VyrLogCapture log_;
  file_test::TempDirectory directory_;
  std::unique_ptr<plat::Surface> surface_;
  std::unique_ptr<GLConfig> config_;
};

}  // namespace model_test
