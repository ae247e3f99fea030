// ZDTickerView: the dashboard's 24-point news strip: a bar image, a clipped area where one message
// at a time scrolls from the right edge out to the left at 75 points per second, and a close button
// at the right end. A message set while one is scrolling is ignored. Made by name ("Ticker") through
// the class registry, then set up with initWithDelegate. Main thread.
//
//   idle --setText--> scrolling ("scrollText") --animation stops--> idle, delegate told
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

class ZDTickerViewDelegate {
 public:
  virtual void textFinishedScrolling() {}
  virtual void onXPressed() {}

 protected:
  ~ZDTickerViewDelegate() = default;
};

class ZDTickerView : public ui::View {
 public:
  static constexpr double kPointsPerSecond = 75;
  static constexpr double kFontSize = 10;
  static constexpr const char* kScrollAnimation = "scrollText";

  ZDTickerView() = default;
  // Sets the delegate (not retained), the frame, then builds the strip.
  void initWithDelegate(ZDTickerViewDelegate* delegate, ui::Rect frame);
  void setDelegate(ZDTickerViewDelegate* delegate);
  ZDTickerViewDelegate* delegate() const { return mDelegate; }

  void setText(const std::string& text);
  // The moving label's text; empty when none moves.
  std::string text() const;
  bool scrollInProgress() const { return mScrollInProgress; }

  ui::View* cropView() const { return mCropView.get(); }
  ui::Label* label() const { return mLabel.get(); }
  ui::Button* xButton() const { return mXButton.get(); }

 protected:
  ~ZDTickerView() override = default;

 private:
  void commonInit();
  void scrollFinished();

  ZDTickerViewDelegate* mDelegate = nullptr;
  ns::Ref<ui::View> mCropView;
  ns::Ref<ui::Label> mLabel;
  ns::Ref<ui::Button> mXButton;
  int mXAction = 0;
  bool mScrollInProgress = false;
};
