// The plain table header.
#include "social/dashboard/tables/ZDPlainTableHeaderController.h"

#include "social/core/hooks/ZDUserInterfaceHooks.h"

// Loads the header from its layout, makes its background image stretchable around fixed caps, and
// takes its position and width from the view it is given.
ZDPlainTableHeaderController::ZDPlainTableHeaderController()
    : ZDViewController(std::string("PlainTableHeader") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDPlainTableHeaderController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  if (mBgView && mBgView->image() != nullptr) {
    mBgView->setImage(mBgView->image()->stretchableImage(kBackgroundLeftCap, kBackgroundTopCap));
  }
}

// It is this header that gets resized; the view passed in is only read.
void ZDPlainTableHeaderController::resizeView(ui::View& view) {
  const ui::Rect given = view.frame();
  this->view().setFrame(ui::Rect::make(given.origin.x, given.origin.y, given.size.width, kHeight));
}
