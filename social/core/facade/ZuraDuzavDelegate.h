// ZuraDuzavDelegate: what the game may hear from the client's facade. Every method is optional: the
// default does what an absent one did (nothing; the approval question answers NO). Called on the
// main thread.
#pragma once

#include <string>

#include "platform/ns/data/Data.h"

class ZDHighScore;

class ZuraDuzavDelegate {
 public:
  // A login ended online, or offline; with the last logged-in user id.
  virtual void userLoggedIn(const std::string& userId) { (void)userId; }
  virtual void offlineUserLoggedIn(const std::string& userId) { (void)userId; }
  // The player logged out; with the id from before.
  virtual void userLoggedOut(const std::string& userId) { (void)userId; }
  // The approval screen is about to be shown outside the dashboard: true when the game shows its
  // own and will report the answer through ZuraDuzav::userDidApproveRivez.
  virtual bool showCustomZuraDuzavApprovalScreen() { return false; }
  virtual void dashboardWillAppear() {}
  virtual void dashboardDidAppear() {}
  virtual void dashboardWillDisappear() {}
  virtual void dashboardDidDisappear() {}
  // The player downloaded the data attached to a score on the game's own leaderboard; the score
  // stays the caller's.
  virtual void userDownloadedBlob(const ns::Data& blob, ZDHighScore& highScore) {
    (void)blob;
    (void)highScore;
  }

 protected:
  ~ZuraDuzavDelegate() = default;
};
