// The resume view.
#include "social/dashboard/controls/ZDResumeView.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

// Takes its size from the background image, places that image by the orientation at construction,
// and later runs the action on a weakly held target when a touch ends.
ZDResumeView::ZDResumeView(Action action, ns::Object* target)
    : ui::View(ui::Rect{}), mTarget(target), mAction(std::move(action)) {
  mBackgroundView = ns::make<ui::ImageView>(ZDImageLoader::loadImage(kBackgroundImage));
  mBackgroundView->setAutoresizingMask(ui::kAutoresizingNone);
  setFrame(mBackgroundView->frame());
  ui::Rect placed = mBackgroundView->frame();
  const double foot = ZuraDuzav::isInLandscapeMode() ? kLandscapeFoot : kPortraitFoot;
  placed.origin.x += kImageInset;
  // For an image 30 high the top is at 39 - 30 = 9 in landscape and 44 - 30 = 14 in portrait.
  placed.origin.y = foot - placed.size.height;
  mBackgroundView->setFrame(placed);
  addSubview(mBackgroundView);
  setAutoresizingMask(ui::kAutoresizingNone);
}

void ZDResumeView::touchesEnded(const std::vector<ui::Touch>&) {
  // The locked reference keeps the target alive while the action runs.
  if (ns::Ref<ns::Object> target = mTarget.lock(); target && mAction) mAction(*target);
}
