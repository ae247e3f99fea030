// ZDFBDialog: the Facebook login dialog of the account pages, fitted to a large screen: 400 points
// wide in landscape (50 further right in orientation 3), and moved 150 points out of the keyboard's
// way instead of resized. On a phone it behaves as FBLoginDialog. Main thread only.
#pragma once

#include "social/foundation/fbclient/FBLoginDialog.h"

class ZDFBDialog : public FBLoginDialog {
 public:
  static constexpr double kLandscapeWidth = 400;
  static constexpr double kLandscapeShift = 50;
  static constexpr double kKeyboardShift = 150;

  explicit ZDFBDialog(FBSession* session = nullptr) : FBLoginDialog(session) {}

  // Shows the dialog (the view is not used) and fits it to the screen.
  void showInView(ui::View* view);
  // Moves the dialog up (out of the keyboard's way) or back; only on a large screen, once each way.
  void moveUp(bool up);
  bool isSlidUp() const { return isSlidUp_; }

 protected:
  ~ZDFBDialog() override = default;

  void keyboardWillShow(const ns::Notification& notification) override;
  void keyboardWillHide(const ns::Notification& notification) override;

 private:
  bool isSlidUp_ = false;
};
