// The fixture of the friends, profile, game, discovery and chat suites: the request road's fixture
// with a call helper that waits for the caller's delegate and answers the request the stand-in
// recorded, and a check of the notice a call showed.
#pragma once

#include <functional>
#include <string>

#include "social/services/common/ZDUser.h"
#include "tests/social/services/ZDRecordingNoticeCentre.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace friends_test {

class FriendsFixture : public road_test::RoadFixture {
 protected:
  // Sends the call, waits for its delegate and answers the request the stand-in recorded.
  standin::RecordedRequest send(const std::function<ns::Ref<ZDRequestHandle>()>& call,
                                const char* outcome = "success") {
    const size_t before = recorder_->calls.size();
    EXPECT_TRUE(call());
    EXPECT_TRUE(waitForCaller(before + 1));
    if (recorder_->calls.size() > before) {
      EXPECT_EQ(recorder_->calls.back(), outcome);
    }
    const std::vector<standin::RecordedRequest> requests = server_.requests();
    return requests.empty() ? standin::RecordedRequest() : requests.back();
  }

  // The texts of the notices shown so far, in order.
  static std::vector<std::string> noticeTexts() {
    std::vector<std::string> texts;
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if (call.notice) texts.push_back(call.notice->notificationText());
    }
    return texts;
  }

  // Whether the notice with that text was shown.
  static bool noticeShown(const std::string& text) {
    for (const std::string& shown : noticeTexts()) {
      if (shown == text) return true;
    }
    return false;
  }
};

// An object of the series as T, or null.
template <typename T>
ns::Ref<T> objectAt(const ZDPaginatedSeries& series, size_t index) {
  return index < series.count() ? ns::Value(series.objectAtIndex(index)).objectAs<T>() : nullptr;
}

}  // namespace friends_test
