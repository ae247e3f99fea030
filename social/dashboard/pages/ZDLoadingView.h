// ZDLoadingView: the loading overlay's view: a shaded background and, at the bottom, a content
// container that slides up with its centre image between two edge views tiled with a pattern.
// Appearing takes 0.25 s (the container rises from below, the shade fades in to 0.75);
// disappearing takes 0.5 s (the reverse), then the delegate hears of it and the view leaves its
// superview. A disappearance asked for while the appearance runs waits for its end.
//
//   idle --playAppearTransition--> appearing --end--> shown
//   appearing --playDisappearTransition--> appearing, queued --end--> disappearing
//   shown --playDisappearTransition--> disappearing --end--> removed (delegate invoked)
//
// A transition asked for while one runs is ignored, as is a second disappearance. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/View.h"
#include "social/foundation/common/ZDDelegate.h"

class ZDLoadingView : public ui::View {
 public:
  static constexpr double kAppearSeconds = 0.25;
  static constexpr double kDisappearSeconds = 0.5;
  static constexpr double kShadeAlpha = 0.75;

  using ui::View::View;

  ui::View* contentContainer() const { return mContentContainer.get(); }
  void setContentContainer(ns::Ref<ui::View> view) { mContentContainer = std::move(view); }
  ui::View* backgroundView() const { return mBackgroundView.get(); }
  void setBackgroundView(ns::Ref<ui::View> view) { mBackgroundView = std::move(view); }
  ui::View* centerImage() const { return mCenterImage.get(); }
  void setCenterImage(ns::Ref<ui::View> view) { mCenterImage = std::move(view); }
  ui::View* leftView() const { return mLeftView.get(); }
  void setLeftView(ns::Ref<ui::View> view) { mLeftView = std::move(view); }
  ui::View* rightView() const { return mRightView.get(); }
  void setRightView(ns::Ref<ui::View> view) { mRightView = std::move(view); }

  bool appearingAnimationInProgress() const { return mAppearing; }
  bool disappearingAnimationInProgress() const { return mDisappearing; }
  bool disappearIsQueued() const { return mDisappearIsQueued; }

  void playAppearTransition(bool animated);
  // The delegate is invoked once the overlay has gone.
  void playDisappearTransition(const ZDDelegate& delegate);

  // Then tiles the edge views beside the centre image in whole pattern widths.
  void setFrame(ui::Rect frame) override;

 protected:
  ~ZDLoadingView() override = default;

 private:
  void tileEdgeViews();
  void appearTransitionDidStop();
  void startDisappearing();
  void disappearTransitionDidStop();

  ns::Ref<ui::View> mContentContainer;
  ns::Ref<ui::View> mBackgroundView;
  ns::Ref<ui::View> mCenterImage;
  ns::Ref<ui::View> mLeftView;
  ns::Ref<ui::View> mRightView;
  bool mAppearing = false;
  bool mDisappearing = false;
  bool mDisappearIsQueued = false;
  ZDDelegate mDisappearDelegate;
};
