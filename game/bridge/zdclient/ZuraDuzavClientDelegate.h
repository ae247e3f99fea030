// ZuraDuzavClientDelegate: the object the client's facade, challenge pages, notice banners and
// announcements call, as one delegate of every role. Each call is handed to the game as the matching
// ZDDelegate of its callbacks. Main thread.
#pragma once

#include "game/bridge/SocialClient.h"
#include "platform/ns/objects/Object.h"
#include "social/core/facade/ZDChallengeDelegate.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/notifications/ZDNotificationDelegate.h"
#include "social/services/gametab/ZDAnnouncementDelegate.h"

// Turns the client's virtual calls into invocations of the callbacks given at construction,
// packing what they carry into a single ns::Value. Calls with two arguments travel as a
// two-element ns::Array, so the receiver has to read them by position. The class adds no state
// beyond the callbacks, so the order of calls is whatever the client makes it.
class ZuraDuzavClientDelegate : public ns::Object,
                                public ZuraDuzavDelegate,
                                public ZDChallengeDelegate,
                                public ZDNotificationDelegate,
                                public ZDAnnouncementDelegate {
 public:
  explicit ZuraDuzavClientDelegate(SocialClient::Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

  void userLoggedIn(const std::string& userId) override { callbacks_.userLoggedIn.invoke(ns::Value(userId)); }
  void dashboardWillAppear() override { callbacks_.dashboardWillAppear.invoke(); }
  void dashboardDidAppear() override { callbacks_.dashboardDidAppear.invoke(); }
  void dashboardWillDisappear() override { callbacks_.dashboardWillDisappear.invoke(); }
  void dashboardDidDisappear() override { callbacks_.dashboardDidDisappear.invoke(); }
  void userLaunchedChallenge(const ns::Ref<ZDChallengeToUser>& challenge,
                             const std::optional<ns::Data>& data) override;
  void userRestartedChallenge() override { callbacks_.userRestartedChallenge.invoke(); }
  void userSentChallengesWithCount(int count) override {
    callbacks_.userSentChallenges.invoke(ns::Value(count));
  }
  void notificationWillShow(const ns::Value& notice) override {
    callbacks_.notificationWillShow.invoke(notice);
  }
  void didDownloadAnnouncements(const ns::Array& appAnnouncements,
                                const ns::Array& devAnnouncements) override {
    // App announcements sit at index 0 and developer ones at index 1; an empty list still takes
    // its place.
    callbacks_.announcementsDownloaded.invoke(ns::Value(ns::Array{appAnnouncements, devAnnouncements}));
  }
  void didFailDownloadAnnouncements() override { callbacks_.announcementsFailed.invoke(); }

 private:
  // Private, so the object cannot live on the stack or be deleted by its users; its life ends
  // through the reference count.
  ~ZuraDuzavClientDelegate() override = default;

  // Held by value, so the caller's own Callbacks may go away after construction.
  SocialClient::Callbacks callbacks_;
};
