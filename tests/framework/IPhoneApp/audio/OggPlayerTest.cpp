// OggPlayer and OggStream: the instance, StopAllStreams over empty and held slots, and the stream's
// release path (queue buffers freed, queue disposed of, decoder cleared).
#include <gtest/gtest.h>

#include "framework/IPhoneApp/audio/OggPlayer.h"
#include "platform/audio/AudioQueue.h"
#include "tests/platform/audio/SoundFixtures.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using test_support::VyrLogCapture;

// A player made while another is registered (the audio manager's, in a process that started audio)
// hands the place back when it goes, and the one before it stops streams again.
TEST(OggPlayerTest, RegistersItselfAndGivesThePlaceBack) {
  OggPlayer* const before = OggPlayer::GetInstance();
  {
    OggPlayer outer;
    EXPECT_EQ(OggPlayer::GetInstance(), &outer);
    {
      OggPlayer inner;
      EXPECT_EQ(OggPlayer::GetInstance(), &inner);
    }
    EXPECT_EQ(OggPlayer::GetInstance(), &outer);
  }
  EXPECT_EQ(OggPlayer::GetInstance(), before);
}

TEST(OggPlayerTest, StopAllStreamsWithNoStreamsLogsNothing) {
  VyrLogCapture log;
  OggPlayer player;
  player.StopAllStreams();
  EXPECT_TRUE(VyrLogCapture::lines().empty());
  EXPECT_FALSE(player.IsPlaying());
}

TEST(OggPlayerTest, StopAllStreamsReleasesEachHeldStream) {
  VyrLogCapture log;
  const int before = plat::AudioQueue::liveQueues();
  OggPlayer player;
  for (int slot : {0, 1}) {
    auto stream = std::make_unique<OggStream>();
    ASSERT_TRUE(stream->Open((sound_test::Fixtures() / "short.ogg").c_str()));
    EXPECT_TRUE(player.AdoptStream(slot, std::move(stream)));
  }
  EXPECT_FALSE(player.AdoptStream(0, std::make_unique<OggStream>()));
  EXPECT_FALSE(player.AdoptStream(2, std::make_unique<OggStream>()));
  EXPECT_EQ(plat::AudioQueue::liveQueues(), before + 2);
  player.StopAllStreams();
  EXPECT_EQ(plat::AudioQueue::liveQueues(), before);
  EXPECT_FALSE(player.HasStream(0));
  EXPECT_FALSE(player.HasStream(1));
  EXPECT_EQ(VyrLogCapture::lines(), (std::vector<std::string>{"OggPlayer::StopAllStreams() on stream 0",
                                                              "OggPlayer::StopAllStreams() on stream 1"}));
}

TEST(OggStreamTest, StreamNeverOpenedTouchesNoQueueOrDecoder) {
  const int before = plat::AudioQueue::liveQueues();
  {
    OggStream stream;
    EXPECT_FALSE(stream.IsInitialised());
    EXPECT_FALSE(stream.Open((sound_test::Fixtures() / "mono16.wav").c_str()));  // not Ogg
    EXPECT_FALSE(stream.IsInitialised());
  }
  EXPECT_EQ(plat::AudioQueue::liveQueues(), before);
}

}  // namespace
