// Test support for the framework's sound suites: a fixture with a loopback OpenAL device for every
// device the code opens, a manual clock on the main run loop, the generated sounds as the bundle
// (and the engine's "fs" driver over it), a fresh documents folder for stored values, and a log
// capture; plus rendering helpers that move the clock and the mixer together.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyriPhoneFileSystemDriver.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSession.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/time/ManualClock.h"
#include "tests/platform/audio/SoundFixtures.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/VyrLogCapture.h"

namespace audio_test {

inline constexpr double kRenderRate = plat::AudioDevice::kLoopbackFrequency;

// OpenAL reads its drivers once, at its first call: no sound server is looked for in tests.
inline const bool kHeadlessDrivers = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::AudioDevice::setKindForNewDevices(plat::AudioDevice::Kind::loopback);
    plat::AudioSession::shared().setOtherAudioPlaying(false);
    ns::RunLoop::main().setClock(clock_);
    plat::Paths::setBundleRoot(sound_test::Fixtures());
    documents_.emplace();
    ns::UserDefaults::resetStandardUserDefaults();
    VyrFileSystem::Initialise();
    VyrFileSystem::AddDriver("fs", std::make_unique<VyriPhoneFileSystemDriver>());
  }

  void TearDown() override {
    ns::RunLoop::main().runUntilIdle();
    VyrFileSystem::Cleanup();
    ns::UserDefaults::resetStandardUserDefaults();
    ns::RunLoop::main().setClock(nullptr);
    plat::Paths::setBundleRoot({});
    documents_.reset();
  }

  // Runs what the main run loop has posted, then mixes `seconds` of audio in steps of the music's
  // pump interval, moving the manual clock with the audio so that timers fire on the way.
  static std::vector<int16_t> Render(plat::AudioDevice& device, double seconds, double step = 0.05) {
    std::vector<int16_t> out;
    ns::RunLoop::main().runUntilIdle();
    for (double done = 0.0; done < seconds - 1e-9; done += step) {
      const int frames = static_cast<int>(std::lround(std::min(step, seconds - done) * kRenderRate));
      std::vector<int16_t> block(static_cast<std::size_t>(frames) * 2);
      device.render(block.data(), frames);
      out.insert(out.end(), block.begin(), block.end());
      ns::RunLoop::main().advanceClock(std::min(step, seconds - done));
      ns::RunLoop::main().runUntilIdle();
    }
    return out;
  }

  // The left channel of a rendering.
  static std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
    return sound_test::Channel(stereo, 2, 0);
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(100.0);
  std::optional<test_support::TestDocuments> documents_;
  test_support::VyrLogCapture log_;
};

}  // namespace audio_test
