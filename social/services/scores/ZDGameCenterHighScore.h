// ZDGameCenterHighScore: sends one batch of high scores to Game Center and to the server in the
// same call and reports the batch's outcome once both sides have answered: failure when either
// side failed, else success (with the server's reply when the server answered last). The outcome
// is reported once: answers that arrive after it change nothing. The upload step hears of the
// reply's scores that match a submitted entry only; until the server answers, the batch's rows are
// in flight (not sent again). The batch belongs to the user signed in when it was submitted, whose
// token signs it: the server's answer is taken for that user alone (ZDHighScoreService::acceptAnswer).
//
// Each side is 0 not involved, 1 pending, 2 succeeded or 3 failed. The object keeps itself alive
// through the Game Center handlers and the request delegates it hands out. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/scores/ZDHighScoreBatchEntry.h"

class ZDGameCenterHighScore : public ns::Object, public ZDCallbackable {
 public:
  enum Status { kNotInvolved = 0, kPending = 1, kSucceeded = 2, kFailed = 3 };

  // A new object with a copy of the batch (-initWithSeries:).
  static ns::Ref<ZDGameCenterHighScore> withSeries(const ZDHighScoreBatch& batch);

  // Stores the three delegates and starts both sides. An empty batch succeeds at once (showing the
  // message unless silent) and sends nothing. Returns the server request's handle, or null.
  ns::Ref<ZDRequestHandle> submit(const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                  const ZDDelegate& onUploadBlob);

  // The server's answers, and one Game Center report's answer.
  void zuraDuzavSuccess(const ns::Value& reply, const ns::Value& unused);
  void zuraDuzavFailure(const ns::Value& loader, const ns::Value& unused);
  void gameCenterAnswered(const std::optional<ns::Error>& error);

  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
  bool silently() const { return silently_; }
  void setSilently(bool silently) { silently_ = silently; }

  int zuraDuzavStatus() const { return zuraDuzavStatus_; }
  int gameCenterStatus() const { return gameCenterStatus_; }
  int gameCenterCount() const { return gameCenterCount_; }

  bool canReceiveCallbacksNow() override { return true; }

 private:
  ZDGameCenterHighScore() = default;
  ~ZDGameCenterHighScore() override = default;

  // The completion check after every answer; object is what a success passes on.
  void testCompletion(const ns::Value& object);
  // A server answer while the server side is not pending is reported as an internal error.
  void settleServerSide(Status outcome);
  // The reply's high scores of a board and score this batch submitted, of its sender (each then
  // names the sender), as a series.
  ns::Value submittedScoresOf(const ns::Value& reply) const;

  ZDHighScoreBatch scores_;
  std::string senderId_;
  ZDDelegate successDelegate_;
  ZDDelegate failureDelegate_;
  ZDDelegate uploadBlobDelegate_;
  int zuraDuzavStatus_ = kNotInvolved;
  int gameCenterStatus_ = kNotInvolved;
  int gameCenterCount_ = 0;
  bool completed_ = false;
  std::optional<std::string> message_;
  bool silently_ = false;
};
