// Test support of the interface suites: the engine set up as start-up leaves it (string pool, file
// system with "fs", data streams, global resource set), the test font "gfx_test" loaded from its
// fixture, textures of a chosen size that need no GL, and a renderer that records what it is given.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"
#include "tests/framework/IPhoneApp/XdsToolConversion.h"

namespace ui_test {

// A texture whose "GL name" and size are set by the test; Allocate touches no GL.
class SizedTexture : public VyrTextureResource {
 public:
  SizedTexture(const char* name, int width, int height, float relative_dpi, bool loads = true)
      : VyrTextureResource(-1, name, false),
        width_(width),
        height_(height),
        dpi_(relative_dpi),
        loads_(loads) {}
  bool Allocate(int, bool) override {
    if (!loads_) return false;
    GetRecord() = {7, width_, height_, dpi_};
    return true;
  }
  void FreeAllocated() override { GetRecord() = {}; }

 private:
  int width_, height_;
  float dpi_;
  bool loads_;
};

// Copies every renderable it is asked to draw, with the model matrix it came with.
class RecordingRenderer : public JovRenderer {
 public:
  struct Call {
    std::vector<JovVertex> vertices;
    VyrMatrix model;
  };
  void BeginRendering() override { ++begun; }
  void Render(JovRenderable& renderable, const MatrixState& matrices) override {
    calls->push_back(
        {std::vector<JovVertex>(renderable.vertices.begin(), renderable.vertices.end()), matrices.model});
  }
  std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
  int begun = 0;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        framework_test::ConvertFixture("fonts", "fonts/gfx_test_font.xml", directory.path() / "font.xds"));
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    ASSERT_TRUE(VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>()));
    VyrXDS::Initialise(0);
    ASSERT_TRUE(VyrGlobalResourceSet::Initialise(0, 64));
    font_resource = new VyrFontResource(-1, "gfx_test", ("fs:" + (directory / "font.xds")).c_str(), false);
    font_resource->AddRef(false);
    ASSERT_NE(font_resource->GetFont(), nullptr);
    auto renderer = std::make_unique<RecordingRenderer>();
    calls = renderer->calls;
    JovObject::SetCurrentRenderer(std::move(renderer));
  }
  void TearDown() override {
    JovObject::SetCurrentRenderer(nullptr);
    font_resource->RemoveRef();
    VyrGlobalResourceSet::Cleanup();
    VyrFileSystem::Cleanup();
    VyrFileSystem::SetShowMissingFileError(true);
  }

  file_test::TempDirectory directory;
  test_support::VyrLogCapture log;
  VyrFontResource* font_resource = nullptr;  // belongs to the global set
  std::shared_ptr<std::vector<RecordingRenderer::Call>> calls;
};

}  // namespace ui_test
