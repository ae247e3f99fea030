// ZDDefaultTextField: the dashboard's text field. On request it closes the keyboard on return, and
// keeps itself visible above the keyboard inside the scroll view that holds it (its superview or
// the one above): the scroll view shrinks when the keyboard shows and gets its height back when it
// hides. Both are done by an intermediate delegate the field makes on demand and owns. Main thread.
#pragma once

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/views/ScrollView.h"

class ZDDefaultTextField;

class ZDDefaultTextFieldDelegate final : public ns::Object, public ui::TextFieldDelegate {
 public:
  static constexpr double kResizeSeconds = 0.3;

  // Observes the keyboard's show and hide notifications until destroyed.
  explicit ZDDefaultTextFieldDelegate(ZDDefaultTextField& owner);

  bool closeKeyboardOnReturn = false;
  bool manageScrollViewOnFocus = false;

  bool textFieldShouldReturn(ui::TextField& field) override;
  void textFieldDidBeginEditing(ui::TextField& field) override;
  // The owner's superview when it scrolls, else the one above when that scrolls, else null.
  ui::ScrollView* getScrollView() const;
  void keyboardDidShow(const ns::Dictionary& userInfo);
  void keyboardDidHide();

 private:
  ~ZDDefaultTextFieldDelegate() override;
  void scrollOwnerIntoView(ui::ScrollView& scrollView) const;

  ZDDefaultTextField* mOwner;
  double mViewHeightWithoutKeyboard = 0;
  bool mIsKeyboardShown = false;
};

class ZDDefaultTextField : public ui::TextField {
 public:
  using ui::TextField::TextField;

  void setCloseKeyboardOnReturn(bool close);
  bool closeKeyboardOnReturn() const {
    return mIntermediateDelegate && mIntermediateDelegate->closeKeyboardOnReturn;
  }
  void setManageScrollViewOnFocus(bool manage);
  bool manageScrollViewOnFocus() const {
    return mIntermediateDelegate && mIntermediateDelegate->manageScrollViewOnFocus;
  }
  ZDDefaultTextFieldDelegate* intermediateDelegate() const { return mIntermediateDelegate.get(); }

 protected:
  ~ZDDefaultTextField() override;

 private:
  // Made and installed as the field's delegate when a YES first needs it.
  ZDDefaultTextFieldDelegate* delegateFor(bool value);

  ns::Ref<ZDDefaultTextFieldDelegate> mIntermediateDelegate;
};
