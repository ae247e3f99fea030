// ZDDeadEndErrorController: the page pushed inside the dashboard when it cannot go on ("DeadEndError"):
// the message in a text view, a button to switch to the offline dashboard (hidden unless asked for),
// and, inside a stack that presents a modal page, a close button that dismisses the dashboard. The
// page covers the top 0.4 of the screen. Its view comes from the layout "DeadEndError" (outlets
// "messageView" and "offlineButton", action "offlinePressed"). Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/TextView.h"
#include "social/dashboard/core/ZDViewController.h"

class ZDDeadEndErrorController : public ZDViewController {
 public:
  static constexpr double kScreenHeightShare = 0.4;

  // The page loaded as "DeadEndError" with the message; null when the loader has no such page.
  static ns::Ref<ZDDeadEndErrorController> deadEndErrorWithMessage(const std::string& message);
  // The same with the offline button shown.
  static ns::Ref<ZDDeadEndErrorController> deadEndErrorWithMessageAndOfflineButton(const std::string& message);
  // The page loaded as "MustBeOnlineError" with the message.
  static ns::Ref<ZDDeadEndErrorController> mustBeOnlineErrorWithMessage(const std::string& message);

  ZDDeadEndErrorController() : ZDDeadEndErrorController("DeadEndError") {}

  const std::string& message() const { return mMessage; }
  void setMessage(std::string message) { mMessage = std::move(message); }
  ui::TextView* messageView() const { return mMessageView.get(); }
  void setMessageView(ns::Ref<ui::TextView> view) { mMessageView = std::move(view); }
  ui::Button* offlineButton() const { return mOfflineButton.get(); }
  void setOfflineButton(ns::Ref<ui::Button> button) { mOfflineButton = std::move(button); }
  // Whether the offline button shows (set before or after the view loads).
  bool showsOfflineButton() const { return mShowsOfflineButton; }

  // Goes offline until the next login and switches to the offline dashboard.
  void offlinePressed();
  // Closes the dashboard.
  void dismiss();

  void viewWillAppear(bool animated) override;

 protected:
  // A page whose view comes from the named layout (the asset suffix is added).
  explicit ZDDeadEndErrorController(const std::string& layout);
  ~ZDDeadEndErrorController() override = default;
  void viewDidLoad() override;

 private:
  void setShowsOfflineButton(bool shows);

  std::string mMessage;
  ns::Ref<ui::TextView> mMessageView;
  ns::Ref<ui::Button> mOfflineButton;
  bool mShowsOfflineButton = false;
};
