// The text field that keeps itself above the keyboard.
#include "social/dashboard/forms/ZDDefaultTextField.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/WindowZuraDuzav.h"

// Keeps a text field visible while the keyboard is up, through a helper delegate that the field
// creates on demand. The delegate listens for keyboard notifications, shrinks the enclosing scroll
// view on show and restores the saved height on hide. mIsKeyboardShown pairs the two, so a height
// is put back only after one was recorded.
ZDDefaultTextFieldDelegate::ZDDefaultTextFieldDelegate(ZDDefaultTextField& owner) : mOwner(&owner) {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(
      this, ui::Keyboard::kDidShowNotification, nullptr,
      [this](const ns::Notification& notification) { keyboardDidShow(notification.userInfo); });
  centre.addObserver(this, ui::Keyboard::kDidHideNotification, nullptr,
                     [this](const ns::Notification&) { keyboardDidHide(); });
}

ZDDefaultTextFieldDelegate::~ZDDefaultTextFieldDelegate() {
  // The registered callbacks capture this object, so they must be gone before it is.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
}

bool ZDDefaultTextFieldDelegate::textFieldShouldReturn(ui::TextField& field) {
  if (closeKeyboardOnReturn) field.resignFirstResponder();
  // The answer is true whether or not the keyboard was closed.
  return true;
}

ui::ScrollView* ZDDefaultTextFieldDelegate::getScrollView() const {
  ui::View* parent = mOwner->superview();
  if (!parent) return nullptr;
  if (auto* scroll = dynamic_cast<ui::ScrollView*>(parent)) return scroll;
  return dynamic_cast<ui::ScrollView*>(parent->superview());
}

void ZDDefaultTextFieldDelegate::scrollOwnerIntoView(ui::ScrollView& scrollView) const {
  ui::Rect area = mOwner->frame();
  ui::View* parent = mOwner->superview();
  // The field's frame is in its parent's coordinates. When a container sits between field and
  // scroll view, its origin is added: a field at y 20 in a container at y 300 is scrolled to as y
  // 320.
  if (parent && parent != &scrollView)
    area = area.offsetBy(parent->frame().origin.x, parent->frame().origin.y);
  scrollView.scrollRectToVisible(area, true);
}

void ZDDefaultTextFieldDelegate::textFieldDidBeginEditing(ui::TextField&) {
  if (!manageScrollViewOnFocus) return;
  if (ui::ScrollView* scrollView = getScrollView()) scrollOwnerIntoView(*scrollView);
}

void ZDDefaultTextFieldDelegate::keyboardDidShow(const ns::Dictionary& userInfo) {
  ui::ScrollView* scrollView = manageScrollViewOnFocus ? getScrollView() : nullptr;
  if (!scrollView) return;
  // A further show notification while the keyboard is up must not get in here, or the already
  // shrunken height would be saved as the one to restore.
  if (!mIsKeyboardShown) {
    const ui::Size keyboard = WindowZuraDuzav::ZDgetKeyboardSize(userInfo);
    ui::Rect frame = scrollView->frame();
    mViewHeightWithoutKeyboard = frame.size.height;
    const ui::Point top = scrollView->convertPointToView(frame.origin, ZuraDuzav::getTopLevelView());
    // What remains between the scroll view's top and the keyboard: a dashboard height of 480, a
    // keyboard of 216 and a top of 44 leave 220.
    frame.size.height = ZuraDuzav::getDashboardBounds().size.height - keyboard.height - top.y;
    ui::Animations::shared().animate("", kResizeSeconds, [&] { scrollView->setFrame(frame); });
    // Comes after the resize, so that the field is scrolled into the smaller visible area.
    scrollOwnerIntoView(*scrollView);
  }
  mIsKeyboardShown = true;
}

void ZDDefaultTextFieldDelegate::keyboardDidHide() {
  ui::ScrollView* scrollView = manageScrollViewOnFocus ? getScrollView() : nullptr;
  if (!scrollView || !mIsKeyboardShown) return;
  ui::Rect frame = scrollView->frame();
  frame.size.height = mViewHeightWithoutKeyboard;
  ui::Animations::shared().animate("", kResizeSeconds, [&] { scrollView->setFrame(frame); });
  mIsKeyboardShown = false;
}

ZDDefaultTextField::~ZDDefaultTextField() {
  // Detaches only the field's own helper, which is released along with the field; a delegate
  // installed by someone else is left alone.
  if (mIntermediateDelegate && delegate() == mIntermediateDelegate.get()) setDelegate(nullptr);
}

ZDDefaultTextFieldDelegate* ZDDefaultTextField::delegateFor(bool value) {
  // Switching an option off before a helper exists creates nothing and returns null, which the
  // setters skip because both options already read as false. The helper is installed only when it
  // is made, so a later setter call does not displace a delegate set since.
  if (value && !mIntermediateDelegate) {
    mIntermediateDelegate = ns::make<ZDDefaultTextFieldDelegate>(*this);
    setDelegate(mIntermediateDelegate.get());
  }
  return mIntermediateDelegate.get();
}

void ZDDefaultTextField::setCloseKeyboardOnReturn(bool close) {
  if (ZDDefaultTextFieldDelegate* intermediate = delegateFor(close))
    intermediate->closeKeyboardOnReturn = close;
}

void ZDDefaultTextField::setManageScrollViewOnFocus(bool manage) {
  if (ZDDefaultTextFieldDelegate* intermediate = delegateFor(manage))
    intermediate->manageScrollViewOnFocus = manage;
}
