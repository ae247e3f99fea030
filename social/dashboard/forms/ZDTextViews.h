// The dashboard's text views, placed by interface files: ZDTextView, whose content height is a whole
// number of lines; ZDMultilineTextField, a text view over a rounded text-field background that stays
// put while the text scrolls; ZDDefaultTextView, a text view with a framed background image laid
// just below it in its superview. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/TextView.h"

class ZDTextView : public ui::TextView {
 public:
  using ui::TextView::TextView;

  double lineHeight() const { return mLineHeight; }
  void setLineHeight(double lineHeight) { mLineHeight = lineHeight; }
  // Fixed insets whatever is asked: 3 below, and 3 above except on a large screen.
  void setContentInset(ui::EdgeInsets insets) override;
  // The height rounded down to whole lines (kept as given while no line height is set).
  void setContentSize(ui::Size size) override;

 protected:
  ~ZDTextView() override = default;

 private:
  double mLineHeight = 0;
};

class ZDMultilineTextField : public ui::TextView {
 public:
  using ui::TextView::TextView;

  ui::TextField* backgroundTextField() const { return mBackgroundTextField.get(); }
  void awakeFromNib() override;
  // The top inset is always 4.
  void setContentInset(ui::EdgeInsets insets) override;
  void setContentOffset(ui::Point offset) override;

 protected:
  ~ZDMultilineTextField() override = default;

 private:
  ns::Ref<ui::TextField> mBackgroundTextField;
};

class ZDDefaultTextView : public ui::TextView {
 public:
  using ui::TextView::TextView;

  ui::ImageView* bgView() const { return mBgView.get(); }
  void didMoveToSuperview() override;
  void setFrame(ui::Rect frame) override;
  void willMoveToSuperview(ui::View* superview) override;

 protected:
  ~ZDDefaultTextView() override = default;

 private:
  ns::Ref<ui::ImageView> mBgView;
};
