// The challenge manager against the fake client: launches, results, sending, and the active
// challenge kept in two files across a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/VyrCore/events/VyrObserver.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileContents.h"
#include "tests/game/social_fake/BridgeWithFake.h"

namespace {

// Hears of a launch by two routes: OnNotify as an attached observer, and OnLaunched as a method
// bound to launched_event. Each has its own counter, so a route that is skipped or runs twice
// shows up.
class LaunchRecorder : public VyrObserver<VyrZuraDuzavChallengeLaunch> {
 public:
  void OnNotify(VyrObservable<VyrZuraDuzavChallengeLaunch>*,
                const VyrZuraDuzavChallengeLaunch& launch) override {
    ++notified;
    // A launch without data reads as empty text here, so last_data cannot tell the two apart.
    last_data = launch.data ? launch.data->text() : "";
  }
  void OnLaunched(VyrZuraDuzavChallengeLaunch* launch) {
    ++raised;
    last_launch = launch;
  }
  void OnSent(int count) { sent = count; }
  int notified = 0;
  int raised = 0;
  // -1 stands for no sent event yet, which a reported count of 0 could not.
  int sent = -1;
  std::string last_data;
  VyrZuraDuzavChallengeLaunch* last_launch = nullptr;
};

class ChallengeManagerTest : public BridgeWithFake {
 protected:
  // Looked up anew at each call, because the manager exists only from Initialise to
  // ApplicationWillTerminate and the pointer is null outside that span. InitialiseBridge must
  // therefore come first.
  VyrZuraDuzavChallengeManager& Manager() { return *VyrZuraDuzav::GetChallengeManager(); }
  void Watch(LaunchRecorder& recorder) {
    Manager().Attach(&recorder);
    Manager().launched_event.AddMethod(&recorder, &LaunchRecorder::OnLaunched);
    Manager().sent_event.AddMethod(&recorder, &LaunchRecorder::OnSent);
  }
  std::filesystem::path File(const char* name) const { return documents_.folder() / name; }
};

TEST_F(ChallengeManagerTest, ALaunchIsKeptAnnouncedAndReplaced) {
  InitialiseBridge();
  LaunchRecorder recorder;
  Watch(recorder);
  EXPECT_EQ(Manager().GetCurrentChallenge(), nullptr);

  fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c1"), ns::Data::fromString("kick one"));
  ASSERT_NE(Manager().GetCurrentChallenge(), nullptr);
  EXPECT_EQ(recorder.notified, 1);
  EXPECT_EQ(recorder.raised, 1);
  // The announced pointer is the manager's own current launch, not a copy of it.
  EXPECT_EQ(recorder.last_launch, Manager().GetCurrentChallenge());
  EXPECT_EQ(recorder.last_data, "kick one");

  // Held in a variable so that identity can be checked: the manager must now hold this very object
  // in place of c1.
  auto second = ns::make<FakeChallenge>("c2");
  fake().fireUserLaunchedChallenge(second, ns::Data::fromString("kick two"));
  EXPECT_EQ(Manager().GetCurrentChallenge()->challenge.get(), second.get());
  EXPECT_EQ(recorder.last_data, "kick two");

  // A restart announces the current launch again without new data: two launches and one restart
  // make three raises, and the data stays that of the second.
  fake().fireUserRestartedChallenge();
  EXPECT_EQ(recorder.raised, 3);
  EXPECT_EQ(recorder.last_data, "kick two");

  fake().fireUserSentChallenges(5);
  EXPECT_EQ(recorder.sent, 5);
  // The recorder is a local and dies before the fixture, so it leaves the observer list first.
  Manager().Detach(&recorder);
}

TEST_F(ChallengeManagerTest, AnActiveChallengeSurvivesARestartWithoutAClientRequest) {
  InitialiseBridge();
  // Multiples of 7 cut to one byte run through all 256 values (0, 7, ... 252, then 3), zeros and
  // line ends included. Storage that treated the data as a C string would stop at the first byte.
  std::string bytes(10672, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c9"), ns::Data::fromString(bytes));
  VyrZuraDuzav::ApplicationWillTerminate();
  EXPECT_EQ(plat::readFileContents(File("challenge_of.xml")), std::optional<std::string>("challenge c9\n"));
  EXPECT_EQ(plat::readFileContents(File("challenge_app.dat")), std::optional<std::string>(bytes));

  // No launch is fired after this point, so what the manager knows of the challenge comes from the
  // two files.
  Restart();
  InitialiseBridge();
  VyrZuraDuzavChallengeLaunch* launch = Manager().GetCurrentChallenge();
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->data->text(), bytes);
  EXPECT_EQ(dynamic_cast<FakeChallenge&>(*launch->challenge).resourceId, "c9");
  EXPECT_EQ(fake().countCalls("submit"), 0);
  EXPECT_EQ(fake().countCalls("display"), 0);
}

TEST_F(ChallengeManagerTest, NoActiveChallengeDeletesBothFiles) {
  InitialiseBridge();
  fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c1"), ns::Data::fromString("kick"));
  // Giving a result ends the challenge at once, so the current launch is null before termination.
  // RECIPIENT_LOST reaches the client as 2.
  Manager().SetChallengeResult(VyrZuraDuzavChallengeManager::RECIPIENT_LOST, "lost");
  EXPECT_EQ(Manager().GetCurrentChallenge(), nullptr);
  EXPECT_EQ(fake().countCalls("submitChallengeResult c1 2 lost"), 1);
  EXPECT_EQ(fake().countCalls("setChallengeResult c1 2"), 1);
  // Planted after the challenge has ended: termination has to delete leftovers, not merely refrain
  // from writing.
  plat::writeFileAtomically(File("challenge_of.xml"), "challenge old\n");
  plat::writeFileAtomically(File("challenge_app.dat"), "old");

  VyrZuraDuzav::ApplicationWillTerminate();
  EXPECT_FALSE(std::filesystem::exists(File("challenge_of.xml")));
  EXPECT_FALSE(std::filesystem::exists(File("challenge_app.dat")));
}

TEST_F(ChallengeManagerTest, AChallengeWithoutDataDoesNotPairWithAnOlderDataFile) {
  plat::writeFileAtomically(File("challenge_app.dat"), "older kick");
  InitialiseBridge();
  // With no data to write, termination must still remove the old data file. Left there, "older
  // kick" would be paired with c5 at the next start.
  Manager().ChallengeLaunched(ns::make<FakeChallenge>("c5"), std::nullopt);
  VyrZuraDuzav::ApplicationWillTerminate();
  EXPECT_FALSE(std::filesystem::exists(File("challenge_app.dat")));

  Restart();
  InitialiseBridge();
  EXPECT_EQ(Manager().GetCurrentChallenge(), nullptr);
}

TEST_F(ChallengeManagerTest, MissingOrUnreadableFilesLeaveNoChallenge) {
  const struct {
    const char* challenge_file;  // null: absent
    const char* data_file;
  } cases[] = {{"challenge c1\n", nullptr}, {nullptr, "data"}, {"garbage", "data"}};
  for (const auto& c : cases) {
    // Clears what the case before left. Otherwise the second case could find "challenge c1" from
    // the first and pair it with its own "data".
    std::filesystem::remove(File("challenge_of.xml"));
    std::filesystem::remove(File("challenge_app.dat"));
    if (c.challenge_file != nullptr) plat::writeFileAtomically(File("challenge_of.xml"), c.challenge_file);
    if (c.data_file != nullptr) plat::writeFileAtomically(File("challenge_app.dat"), c.data_file);
    Restart();
    InitialiseBridge();
    EXPECT_EQ(Manager().GetCurrentChallenge(), nullptr);
  }
}

TEST_F(ChallengeManagerTest, ResultWithRechallengeOpensTheCompletedPage) {
  InitialiseBridge();
  fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c1"), ns::Data::fromString("kick"));
  const ns::Data again = ns::Data::fromString("again");
  // Passing data for a rechallenge opens the completed page. TIE shows as 5, and the space after
  // "draw" belongs to the expected record.
  Manager().SetChallengeResult(VyrZuraDuzavChallengeManager::TIE, "draw", &again, "beat this");
  EXPECT_EQ(fake().countCalls("displayChallengeCompletedModal c1 5 [draw ] [beat this]"), 1);
}

TEST_F(ChallengeManagerTest, SendingNeedsApprovalAndAnId) {
  InitialiseBridge();
  const ns::Data kick = ns::Data::fromString(std::string(10672, 'k'));
  // The first send has an id but no approval, the second approval but no id; neither may open the
  // page. The third has both, and its record ends with the data's length, 10672, instead of the
  // bytes.
  VyrZuraDuzavChallengeManager::SendChallenge(fake(), "20613", "Beat my shot", kick);
  fake().approved = true;
  VyrZuraDuzavChallengeManager::SendChallenge(fake(), "", "Beat my shot", kick);
  EXPECT_EQ(fake().countCalls("displaySendChallengeModal"), 0);
  VyrZuraDuzavChallengeManager::SendChallenge(fake(), "20613", "Beat my shot", kick);
  EXPECT_EQ(fake().countCalls("displaySendChallengeModal 20613 Beat my shot 10672"), 1);
}

}  // namespace
