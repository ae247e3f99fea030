// ZDFramedContentWrapperView: holds a page's view inside the content frame's insets. Whenever its
// frame or insets are set it lays the wrapped view out at its bounds less the insets; a wrapped
// scroll view also takes the new width as its content width. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/EdgeInsets.h"
#include "platform/ui/views/View.h"

class ZDFramedContentWrapperView final : public ui::View {
 public:
  // Takes the wrapped view's frame as its own, with zero insets, and holds the view.
  explicit ZDFramedContentWrapperView(ns::Ref<ui::View> wrapped);

  ui::View& wrappedView() const { return *mWrappedView; }
  const ui::EdgeInsets& contentInsets() const { return mContentInsets; }
  void setContentInsets(const ui::EdgeInsets& insets);
  void setFrame(ui::Rect frame) override;
  // Only where the page lies: touches in the insets go to the banner and frame around it.
  bool pointInside(ui::Point point) const override;

 private:
  ~ZDFramedContentWrapperView() override = default;
  void updateWrappedView();

  ns::Ref<ui::View> mWrappedView;
  ui::EdgeInsets mContentInsets;
};
