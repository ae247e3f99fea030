// ZDExpandableSinglelineTextField: a one-line field that grows a line at a time as the player types,
// between its least and most lines, telling its delegate (not retained) after each edit. Built when
// its interface file is awake: a rounded text-field background under a line-rounded text view, whose
// delegate the field is. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/forms/ZDTextViews.h"

class ZDExpandableSinglelineTextField;

class ZDExpandableSinglelineTextFieldDelegate {
 public:
  virtual void multilineTextFieldDidResize(ZDExpandableSinglelineTextField& field) = 0;

 protected:
  ~ZDExpandableSinglelineTextFieldDelegate() = default;
};

class ZDExpandableSinglelineTextField : public ui::View, public ui::TextViewDelegate {
 public:
  using ui::View::View;

  void awakeFromNib() override;

  std::string text() const;
  // Resizes as for an edit that inserts nothing.
  void setText(const std::string& text);
  bool becomeFirstResponder() override;
  bool canBecomeFirstResponder() const override;
  bool resignFirstResponder() override;

  int minLines() const { return mMinLines; }
  void setMinLines(int lines) { mMinLines = lines; }
  int maxLines() const { return mMaxLines; }
  void setMaxLines(int lines) { mMaxLines = lines; }
  bool shouldModifySize() const { return mShouldModifySize; }
  void setShouldModifySize(bool modify) { mShouldModifySize = modify; }
  double lineHeight() const { return mLineHeight; }
  ZDTextView* internalTextView() const { return mInternalTextView.get(); }
  ZDExpandableSinglelineTextFieldDelegate* multilineTextFieldDelegate() const { return mDelegate; }
  void setMultilineTextFieldDelegate(ZDExpandableSinglelineTextFieldDelegate* delegate) {
    mDelegate = delegate;
  }

  // Every edit is allowed; the field takes the height of the text it will hold.
  bool textViewShouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                       const std::string& text) override;

 protected:
  ~ZDExpandableSinglelineTextField() override;

 private:
  void resizeFor(const std::string& text);

  ns::Ref<ui::TextField> mInternalTextField;
  ns::Ref<ZDTextView> mInternalTextView;
  double mLineHeight = 0;
  int mMinLines = 1;
  int mMaxLines = 1;
  bool mShouldModifySize = true;
  ZDExpandableSinglelineTextFieldDelegate* mDelegate = nullptr;
};
