// The image picker shown over the dashboard.
#include "social/pages/account/ZDCustomImagePickerController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"

// Presents and dismisses the picker through the dashboard's root controller, which is looked up at
// each call. Without a root controller, both calls do nothing.
void ZDCustomImagePickerController::show() {
  if (ZDRootControllerBase* root = ZuraDuzav::getRootController())
    root->presentModalViewController(ns::Ref<ui::ViewController>(this), true);
}

void ZDCustomImagePickerController::hide() {
  if (ZDRootControllerBase* root = ZuraDuzav::getRootController())
    root->dismissModalViewControllerAnimated(true);
}
