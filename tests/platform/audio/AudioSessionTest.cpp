// plat::AudioSession: status codes of properties and activation, and interruptions delivered on the
// main run loop only to the listener still registered.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSession.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

using plat::AudioSession;

// Drives the process-wide session from refusal before initialisation, through property reads and
// category changes, to interruption delivery. The cases share that session, so the fixture returns
// it to its uninitialised state after each one; otherwise the next initialize would answer
// kStatusAlreadyInitialized. Interruptions are queued on the main run loop, which the cases run by
// hand to decide when the listener is called.
class AudioSessionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Clearing the listener also ends the initialisation, as the last case shows. It comes before
    // the loop runs because a listener may refer to a case's locals, which are gone by now.
    session().clearInterruptionListener();
    ns::RunLoop::main().runUntilIdle();
  }
  static AudioSession& session() { return AudioSession::shared(); }
};

TEST_F(AudioSessionTest, UninitialisedSessionRefusesEverything) {
  // 7 is a marker: a refused read must leave the caller's variable as it was.
  uint32_t value = 7;
  EXPECT_EQ(session().getProperty(AudioSession::kPropertyAudioCategory, 4, &value),
            AudioSession::kStatusNotInitialized);
  EXPECT_EQ(session().setCategory(AudioSession::kCategoryAmbient), AudioSession::kStatusNotInitialized);
  EXPECT_EQ(session().setActive(true), AudioSession::kStatusNotInitialized);
  EXPECT_FALSE(session().isActive());
  EXPECT_EQ(value, 7u);
}

TEST_F(AudioSessionTest, PropertiesAnswerTheirStatusCodes) {
  ASSERT_EQ(session().initialize(nullptr), AudioSession::kStatusNoError);
  EXPECT_EQ(session().initialize(nullptr), AudioSession::kStatusAlreadyInitialized);
  uint32_t value = 0;
  // The 8-byte row asks for a known property with the wrong size, the last row for an unknown one
  // with the right size, so each status has a single cause.
  const struct {
    uint32_t property;
    uint32_t size;
    int32_t status;
  } reads[] = {
      {AudioSession::kPropertyAudioCategory, 4, AudioSession::kStatusNoError},
      {AudioSession::kPropertyOtherAudioIsPlaying, 4, AudioSession::kStatusNoError},
      {AudioSession::kPropertyAudioCategory, 8, AudioSession::kStatusBadPropertySize},
      {plat::FourCharCode("xxxx"), 4, AudioSession::kStatusUnsupportedProperty},
  };
  for (const auto& read : reads) {
    EXPECT_EQ(session().getProperty(read.property, read.size, &value), read.status) << read.property;
  }
  EXPECT_EQ(session().setProperty(AudioSession::kPropertyOtherAudioIsPlaying, 4, 1),
            AudioSession::kStatusUnsupportedProperty);
  EXPECT_EQ(session().setCategory(plat::FourCharCode("play")), AudioSession::kStatusIncompatibleCategory);
  EXPECT_EQ(session().setCategory(AudioSession::kCategoryAmbient), AudioSession::kStatusNoError);
  session().getProperty(AudioSession::kPropertyAudioCategory, 4, &value);
  EXPECT_EQ(value, AudioSession::kCategoryAmbient);

  session().setOtherAudioPlaying(true);
  session().getProperty(AudioSession::kPropertyOtherAudioIsPlaying, 4, &value);
  EXPECT_EQ(value, 1u);
  session().setOtherAudioPlaying(false);
  session().getProperty(AudioSession::kPropertyOtherAudioIsPlaying, 4, &value);
  EXPECT_EQ(value, 0u);
}

TEST_F(AudioSessionTest, InterruptionsArriveOnTheMainRunLoop) {
  std::vector<uint32_t> states;
  session().initialize([&](uint32_t state) {
    EXPECT_TRUE(ns::RunLoop::isMainThread());
    states.push_back(state);
  });
  session().beginInterruption();
  session().endInterruption();
  // Begin and end queue their states in order; none reaches the listener until the loop runs.
  EXPECT_TRUE(states.empty());
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(states,
            (std::vector<uint32_t>{AudioSession::kInterruptionBegins, AudioSession::kInterruptionEnds}));

  // A delivery posted before the listener was cleared calls nothing.
  session().beginInterruption();
  session().clearInterruptionListener();
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(states.size(), 2u);
  // kStatusNoError here, not kStatusAlreadyInitialized: clearing the listener made the session
  // ready for a new initialize.
  EXPECT_EQ(session().initialize(nullptr), AudioSession::kStatusNoError);
}

}  // namespace
