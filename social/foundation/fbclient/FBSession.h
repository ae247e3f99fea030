// FBSession: the player's session with the Facebook client, shared by the process. This least form
// holds no connection: it counts the logouts asked of it, so that the client's logout can be seen
// to end the session; the Facebook client proper replaces it. Main thread.
#pragma once

class FBSession {
 public:
  // The shared session.
  static FBSession& session();

  // Ends the session.
  void logout() { ++logoutCount_; }
  int logoutCount() const { return logoutCount_; }

 private:
  FBSession() = default;

  int logoutCount_ = 0;
};
