// The share-location page on the manual clock: switching on stores the unconfirmed unit, starts
// the tracker and tells the host once a position came or the process's retries ran out; switching
// off stores "off", clears the location and tells the host nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/plat/input/LocationSource.h"
#include "platform/ui/controls/Control.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/scores/ZDShareLocationController.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

class Host final : public ns::Object, public ZDShareLocationControllerCallback {
 public:
  void showLoadingScreen() override { calls.push_back("showLoadingScreen"); }
  void userSharedLocation() override { calls.push_back("userSharedLocation"); }
  std::vector<std::string> calls;
};

class ShareLocation : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    host_ = ns::make<Host>();
    page_ = ns::Ref<ZDShareLocationController>(
        dynamic_cast<ZDShareLocationController*>(ZDControllerLoader::load("ShareLocation").get()));
    ASSERT_TRUE(page_);
    page_->view();
    ASSERT_NE(page_->shareLocationSwitch(), nullptr);
    ASSERT_NE(page_->descriptionLabel(), nullptr);
    page_->setDelegate(host_.get());
  }

  void TearDown() override {
    page_ = nullptr;
    host_ = nullptr;
    plat::LocationSource::setAnswer({});
    SessionFixture::TearDown();
  }

  void flipSwitch(bool on) {
    host_->calls.clear();
    page_->shareLocationSwitch()->setOn(on);
    page_->shareLocationSwitch()->sendActionsForControlEvents(ui::kControlEventValueChanged);
  }

  static void answerWithFix(bool fix) {
    plat::LocationSource::Answer answer;
    if (fix) answer = {plat::LocationSource::Outcome::Fix, plat::Location(48.85, 2.35)};
    plat::LocationSource::setAnswer(answer);
  }

  // Seconds until the host hears userSharedLocation (in steps of 0.1 s), at most the limit.
  double secondsUntilHostIsTold(double limit) {
    double waited = 0;
    while (waited < limit) {
      advance(0.1);
      waited += 0.1;
      if (host_->calls.back() == "userSharedLocation") break;
    }
    return waited;
  }

  ns::Ref<Host> host_;
  ns::Ref<ZDShareLocationController> page_;
};

// The retries are counted over the process, so the runs share one test, in this order.
TEST_F(ShareLocation, SwitchingOnWaitsForAPositionWithinTheProcesssRetriesThenTellsTheHost) {
  // A position comes: the first check, 3 s on, finds it.
  answerWithFix(true);
  flipSwitch(true);
  EXPECT_EQ(host_->calls, std::vector<std::string>{"showLoadingScreen"});
  advance(0.0);
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 2) << "the tracker stored its first position";
  EXPECT_TRUE(ZuraDuzav::getUserLocation());
  EXPECT_NEAR(secondsUntilHostIsTold(30), 3.0, 0.05);

  // No position: 3 s, then the 15 checks 1 s apart.
  answerWithFix(false);
  flipSwitch(true);
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 0);
  EXPECT_NEAR(secondsUntilHostIsTold(30), 3.0 + 15 * 1.0, 0.05);
  EXPECT_EQ(host_->calls, (std::vector<std::string>{"showLoadingScreen", "userSharedLocation"}));

  // Later in the run the retries are used up: 3 s.
  flipSwitch(true);
  EXPECT_NEAR(secondsUntilHostIsTold(30), 3.0, 0.05);
}

TEST_F(ShareLocation, SwitchingOffStoresOffClearsTheLocationStartsNothingAndTellsNothingMore) {
  answerWithFix(true);
  ZuraDuzav::setUserDistanceUnit(2);
  ZuraDuzav::startLocationManagerIfAllowed();
  advance(0.0);
  ASSERT_TRUE(ZuraDuzav::getUserLocation());
  flipSwitch(false);
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 1);
  EXPECT_FALSE(ZuraDuzav::getUserLocation());
  advance(30.0);
  EXPECT_FALSE(ZuraDuzav::getUserLocation()) << "no tracker was started";
  EXPECT_EQ(host_->calls, std::vector<std::string>{"showLoadingScreen"});
}

}  // namespace
