// ZDFBDialog: the login dialog's place on a large screen.
#include "social/dashboard/forms/ZDFBDialog.h"

#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzav.h"

// Fits the login dialog to a large screen, widening it in landscape once it is shown and sliding
// it clear of the keyboard. Changing the bounds leaves the centre alone, so the centre is then
// moved to hold the left edge: 300 wide and centred at 512, the edge is 362 and the new centre
// 562. The keyboard handlers share isSlidUp_ through moveUp, so a repeated notification adds no
// second shift.
void ZDFBDialog::showInView(ui::View*) {
  show();
  if (!ZuraDuzav::isLargeScreen() || !ZuraDuzav::isInLandscapeModeOniPad()) return;
  // The frame as laid out, before the appearing transform: its left edge stays.
  const ui::Size size = bounds().size;
  const double left =
      center().x - size.width / 2 + (ZuraDuzav::getDashboardOrientation() == 3 ? kLandscapeShift : 0);
  setBounds(ui::Rect{ui::Point{}, ui::Size{kLandscapeWidth, size.height}});
  setCenter(ui::Point{left + kLandscapeWidth / 2, center().y});
}

void ZDFBDialog::moveUp(bool up) {
  if (!ZuraDuzav::isLargeScreen() || up == isSlidUp_) return;
  isSlidUp_ = up;
  // The sign lets one switch serve both ways: in orientation 1, up takes 150 from y and back adds
  // it again.
  const double distance = up ? kKeyboardShift : -kKeyboardShift;
  ui::Point moved = center();
  switch (ZuraDuzav::getDashboardOrientation()) {
    case 1:
      moved.y -= distance;
      break;
    case 2:
      moved.y += distance;
      break;
    case 3:
      moved.x += distance;
      break;
    case 4:
      moved.x -= distance;
      break;
    default:
      return;
  }
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("ZDFBDialogMove");
  setCenter(moved);
  animations.commitAnimations();
}

void ZDFBDialog::keyboardWillShow(const ns::Notification& notification) {
  if (ZuraDuzav::isLargeScreen()) {
    moveUp(true);
  } else {
    FBLoginDialog::keyboardWillShow(notification);
  }
}

void ZDFBDialog::keyboardWillHide(const ns::Notification& notification) {
  if (ZuraDuzav::isLargeScreen()) {
    moveUp(false);
  } else {
    FBLoginDialog::keyboardWillHide(notification);
  }
}
