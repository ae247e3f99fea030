// Test support of the suites that load level resources: the model suites' headless GL fixture plus
// a level folder ("levels/models", "levels/Textures") reached through the search path of a driver
// "slow", which costs `open_cost` seconds of a manual main-loop clock per file it opens, so load
// budgets can be watched without sleeping.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "tests/framework/GameCore3D/ModelGLTestSupport.h"

namespace level_test {

class SlowDriver : public VyriPhoneFileSystemDriver {
 public:
  SlowDriver(std::shared_ptr<plat::ManualClock> clock, const double& open_cost)
      : clock_(std::move(clock)), open_cost_(open_cost) {}
  void* OpenFile(const char* path, const char* mode) override {
    void* handle = VyriPhoneFileSystemDriver::OpenFile(path, mode);
    if (handle != nullptr) clock_->advance(open_cost_);
    return handle;
  }

 private:
  std::shared_ptr<plat::ManualClock> clock_;
  const double& open_cost_;
};

class LevelFilesGLTest : public model_test::ModelGLTest {
 protected:
  void SetUp() override {
    ModelGLTest::SetUp();
    if (HasFatalFailure()) return;
    VyrGlobalStringPool::Initialise(4096, -1);
    ns::RunLoop::main().setClock(clock_);
    std::filesystem::create_directories(directory_.path() / "levels/models");
    std::filesystem::create_directories(directory_.path() / "levels/Textures");
    ASSERT_TRUE(VyrFileSystem::AddDriver("slow", std::make_unique<SlowDriver>(clock_, open_cost_)));
    VyrFileSystem::AddSearchPath(("slow:" + directory_.path().string() + "/").c_str());
  }
  void TearDown() override {
    ModelGLTest::TearDown();
    ns::RunLoop::main().setClock(nullptr);
  }

  // levels/Textures/<name>.png, one colour.
  void WriteLevelTexture(const std::string& name) {
    WriteTexture("levels/Textures/" + name + ".png", model_test::Texture(4, {200, 40, 40, 255}));
  }
  // The fixture model `fixture` as levels/models/<name>, with the textures it names beside it.
  void WriteLevelModel(const std::string& fixture, const std::string& name) {
    const std::filesystem::path written = WriteModel(fixture).substr(3);  // after "fs:"
    std::filesystem::copy_file(written, directory_.path() / "levels/models" / name);
    std::filesystem::copy_file(directory_.path() / "checker.png", directory_.path() / "levels/models/checker.png",
                               std::filesystem::copy_options::skip_existing);
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(100.0);
  double open_cost_ = 0.0;
};

}  // namespace level_test
