// The location tracker: the player's refusal, a first fix while undecided and one already allowed,
// the search that finds nothing, and the report retried while offline.
#include <gtest/gtest.h>

#include "platform/plat/input/LocationSource.h"
#include "social/core/device/ZDLocation.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Drives the location tracker on a clock the tests move, with the platform's location answer set
// by the test and the reports read back from the requests the server recorded. answerWith chooses
// the outcome, and a step of the clock delivers it; the tracker then changes the stored distance
// unit and posts to set_location.xml. The unit carries the decision: 0 is undecided, 1 is off and
// 2 is on. The answer is static, so it would outlive a test if TearDown did not clear it.
class LocationTracker : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    approve();
    ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  }

  void TearDown() override {
    plat::LocationSource::setAnswer({});
    SessionFixture::TearDown();
  }

  static void answerWith(plat::LocationSource::Outcome outcome) {
    plat::LocationSource::Answer answer{outcome, std::nullopt};
    if (outcome == plat::LocationSource::Outcome::Fix) answer.fix = plat::Location(48.85, 2.35);
    plat::LocationSource::setAnswer(answer);
  }

  std::vector<standin::RecordedRequest> reports() const {
    std::vector<standin::RecordedRequest> found;
    for (const auto& request : server_.requests()) {
      if (request.path.ends_with("/set_location.xml")) found.push_back(request);
    }
    return found;
  }
};

TEST_F(LocationTracker, ARefusalSetsUnitOneAndNothingIsReported) {
  goOnline();
  answerWith(plat::LocationSource::Outcome::Refused);
  ns::Ref<ZDLocation> tracker = ZDLocation::tracker();
  // A step of 0 s runs what is already due without moving the clock, so the refusal has arrived
  // before the checks.
  advance(0.0);
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 1);
  EXPECT_FALSE(tracker->isLocationUpdating());
  pumpFor(0.2);
  EXPECT_TRUE(reports().empty());
  ZuraDuzav::startLocationManagerIfAllowed();
  EXPECT_FALSE(ZuraDuzav::getUserLocation()) << "location is off";
}

TEST_F(LocationTracker, AFirstFixWhileUndecidedTurnsLocationOnAndReportsItAllowedButNotWhenAlreadyOn) {
  goOnline();
  answerWith(plat::LocationSource::Outcome::Fix);
  struct Case {
    int unitBefore;
    bool allowed;
  };
  for (const Case& test : {Case{0, true}, Case{2, false}}) {
    // Requests of the case before are dropped, or the wait below for exactly one report would see
    // two and time out.
    server_.clearRequests();
    ZuraDuzav::setUserDistanceUnit(test.unitBefore);
    ns::Ref<ZDLocation> tracker = ZDLocation::tracker();
    advance(0.0);
    EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 2);
    EXPECT_EQ(tracker->userAllowed(), test.allowed);
    EXPECT_FALSE(tracker->isLocationUpdating()) << "one fix is enough";
    ASSERT_TRUE(waitFor([&] { return reports().size() == 1; }));
    // The parameter is there just when this fix turned location on: unit 0 sends it, unit 2 goes
    // without it.
    EXPECT_EQ(reports()[0].parameter("allowed").has_value(), test.allowed);
    EXPECT_EQ(reports()[0].parameter("lat").value_or("").substr(0, 5), "48.85");
  }
}

TEST_F(LocationTracker, NoFixWithinSixtySecondsStopsTheSearchAndReportsNothing) {
  goOnline();
  ns::Ref<ZDLocation> tracker = ZDLocation::tracker();
  // No answer is set, so the search stays open; 59.9 s is just inside the limit and the next 0.2 s
  // brings it to 60.1 s, just past it.
  advance(59.9);
  EXPECT_TRUE(tracker->isLocationUpdating());
  advance(0.2);
  EXPECT_FALSE(tracker->isLocationUpdating());
  answerWith(plat::LocationSource::Outcome::Fix);
  // The fix is handed over directly, so it is the stopped state that turns it away and not the
  // lack of an answer.
  tracker->didUpdateToLocation(plat::Location(1, 2));
  EXPECT_FALSE(tracker->userLocation()) << "a stopped search takes no fix";
  EXPECT_TRUE(reports().empty());
}

TEST_F(LocationTracker, OfflineTheReportIsTriedTenTimesInTheProcessThenNoMore) {
  answerWith(plat::LocationSource::Outcome::Fix);
  ns::Ref<ZDLocation> tracker = ZDLocation::tracker();
  int tries = 0;
  tracker->updateUserLocation();
  // Each try while offline schedules the next 10 s later, as long as the process has retries left.
  while (ns::RunLoop::main().advanceClock(10.0) && tries < 30) ++tries;
  ASSERT_TRUE(tracker->userLocation());
  goOnline();
  // A hundred seconds cover ten intervals of 10 s, so a try still scheduled would fall due here
  // and send a report.
  advance(100.0);
  pumpFor(0.2);
  EXPECT_TRUE(reports().empty()) << "the retries ran out before the client came online";
  ns::Ref<ZDLocation> second = ZDLocation::tracker();
  advance(0.0);
  ASSERT_TRUE(waitFor([&] { return reports().size() == 1; })) << "a report made online is sent at once";
}

TEST_F(LocationTracker, OfflineAReportIsSentByTheNextTryOnceOnlineWithinTheRetries) {
  answerWith(plat::LocationSource::Outcome::Fix);
  ns::Ref<ZDLocation> tracker = ZDLocation::tracker();
  // Tries at 0 s, then every 10 s; the last one the retries allow falls at 100 s.
  advance(95.0);
  // The tries from 0 to 90 s have passed offline; at 95 s the next is 5 s away, and coming online
  // does not bring it forward.
  goOnline();
  pumpFor(0.2);
  EXPECT_TRUE(reports().empty()) << "nothing is sent between the tries";
  advance(5.0);
  ASSERT_TRUE(waitFor([&] { return reports().size() == 1; }));
}

TEST_F(LocationTracker, AFailedReportTurnsLocationOffAndForgetsTheTracker) {
  goOnline();
  answerWith(plat::LocationSource::Outcome::Fix);
  script("POST", "/users/@me/set_location.xml", 500, "<errors/>");
  // Unit 2 is what lets the start below go ahead. The scripted 500 then moves it to 1, and the
  // location the facade could give is gone with it.
  ZuraDuzav::setUserDistanceUnit(2);
  ZuraDuzav::startLocationManagerIfAllowed();
  advance(0.0);
  // The report carries the fix; its failure may already be back on a loaded machine.
  ASSERT_TRUE(waitFor([this] { return reports().size() == 1; }));
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::userDistanceUnit() == 1; }));
  EXPECT_FALSE(ZuraDuzav::getUserLocation());
}

}  // namespace
