// ZDAbuseReporter: reports another user for abuse, from the user's profile (a chat report) or from a
// forum thread or post (a forum report). It asks for confirmation with an action sheet over the
// dashboard's root controller and, on "Yes, Report", covers the asking page with its loading screen
// and posts one abuse flag. The reporter keeps itself alive while it runs; nobody else holds it.
//
//   report() --no user id or no page--> finished
//   report() --sheet shown--> asking --"Cancel"--> finished
//                             asking --"Yes, Report"--> sending --reply (success or failure)--> finished
//
// Finishing hides the loading screen when the report was sent and lets the reporter go. Errors of
// the request are the request road's to show. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/views/ViewController.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDAbuseReporter final : public ns::Object, public ZDCallbackable, public ui::ActionSheetDelegate {
 public:
  enum AbuseType { kChat = 0, kForum = 1 };

  // A chat report of the user, asked for from the page.
  static void reportAbuseByUser(const std::string& userId, ns::Ref<ui::ViewController> controller);
  // A forum report of the user's thread ("Discussion") / post ("Post").
  static void reportAbuseByUserForumThread(const std::string& userId, const std::string& threadId,
                                           ns::Ref<ui::ViewController> controller);
  static void reportAbuseByUserForumPost(const std::string& userId, const std::string& postId,
                                         ns::Ref<ui::ViewController> controller);

  ZDAbuseReporter(std::string userId, AbuseType abuseType, ns::Ref<ui::ViewController> controller);

  const std::optional<std::string>& flaggableId() const { return flaggableId_; }
  void setFlaggableId(std::optional<std::string> id) { flaggableId_ = std::move(id); }
  const std::optional<std::string>& flaggableType() const { return flaggableType_; }
  void setFlaggableType(std::optional<std::string> type) { flaggableType_ = std::move(type); }
  bool reported() const { return reported_; }

  // Asks for confirmation, or finishes at once without a user id or a page.
  void report();

  void actionSheetWillDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  void _reportSuccess(const ns::Value&, const ns::Value&);
  void _reportFailed(const ns::Value&, const ns::Value&);

  bool canReceiveCallbacksNow() override { return true; }

 private:
  ~ZDAbuseReporter() override = default;

  void sendReport();
  void _reportFinished();

  std::string userId_;
  AbuseType abuseType_;
  ns::Ref<ui::ViewController> viewController_;
  std::optional<std::string> flaggableId_;
  std::optional<std::string> flaggableType_;
  bool reported_ = false;
  // The reporter's hold on itself from report() until it finishes.
  ns::Ref<ZDAbuseReporter> running_;
};
