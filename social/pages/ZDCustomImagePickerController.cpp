// The image picker shown over the dashboard.
#include "pages/ZDCustomImagePickerController.h"

#include "core/ZDRootControllerBase.h"
#include "core/ZuraDuzav.h"

// Shows and hides the picker as an animated modal page of the root controller; without a root
// controller both calls do nothing.
void ZDCustomImagePickerController::show() {
  if (ZDRootControllerBase* root = ZuraDuzav::getRootController())
    root->presentModalViewController(ns::Ref<ui::ViewController>(this), true);
}

// The dismissal names no page, only the root.
void ZDCustomImagePickerController::hide() {
  if (ZDRootControllerBase* root = ZuraDuzav::getRootController())
    root->dismissModalViewControllerAnimated(true);
}
