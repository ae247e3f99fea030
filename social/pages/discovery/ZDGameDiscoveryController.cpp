// The top discovery page and its footer.
#include "social/pages/discovery/ZDGameDiscoveryController.h"

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/text/Label.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"

namespace {

// A strip of the footer drawn with the named pattern.
ns::Ref<ui::View> patternedView(ui::Rect frame, const char* imageName) {
  // The frame is in the coordinates of the view the strip is added to. The width follows that
  // view, while the height stays as given.
  auto view = ns::make<ui::View>(frame);
  view->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  // If the image cannot be loaded, the strip is still returned, just without a pattern.
  if (ns::Ref<ui::Image> image = ZDImageLoader::loadImage(imageName))
    view->setBackgroundColour(ui::Colour::patternImage(image));
  return view;
}

}  // namespace

// The constructor is private, so the page is made here and leaves already held by a reference.
ns::Ref<ZDGameDiscoveryController> ZDGameDiscoveryController::page() {
  return ns::Ref<ZDGameDiscoveryController>::adopt(new ZDGameDiscoveryController());
}

void ZDGameDiscoveryController::viewWillAppear(bool animated) {
  ZDPlayedGameController::viewWillAppear(animated);
  setTargetDiscoveryPageName("");
}

// The page number is ignored: whichever page is asked for, the request is for the categories, and
// both delegates go to the service unchanged.
void ZDGameDiscoveryController::doIndexActionWithPage(int, const ZDDelegate& onSuccess,
                                                      const ZDDelegate& onFailure) {
  ZDGameDiscoveryService::getGameDiscoveryCategoriesOnSuccess(onSuccess, onFailure);
}

void ZDGameDiscoveryController::createAndDisplayTableHeader() {
  ZDPlayedGameController::createAndDisplayTableHeader();
  // Inside a framed wrapper the content is sized by the wrapped view, so the footer takes that
  // width and not the width of the outer view.
  const auto* wrapper = dynamic_cast<const ZDFramedContentWrapperView*>(&view());
  const double width =
      wrapper != nullptr ? wrapper->wrappedView().frame().size.width : view().frame().size.width;
  ns::Ref<ui::View> footer =
      patternedView(ui::Rect{{0, 0}, {width, kFooterHeight}}, "ZDGameDiscoveryGreyBG.png");
  // The divider lines are 1 point high and lie at y 0 and y 31 of the 32 point footer.
  footer->addSubview(patternedView(ui::Rect{{0, 0}, {width, 1}}, "ZDGameDiscoveryDividerTop.png"));
  footer->addSubview(
      patternedView(ui::Rect{{0, kFooterHeight - 1}, {width, 1}}, "ZDGameDiscoveryDividerBottom.png"));
  auto label = ns::make<ui::Label>(ui::Rect{{0, 0}, {width, kFooterHeight}});
  // The label covers the whole footer and is added last, so a clear background is needed for the
  // pattern and dividers to show through.
  label->setBackgroundColour(ui::Colour::clear());
  label->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  label->setFont(ui::Font::boldSystemFont(14));
  label->setTextColour(ui::Colour::white());
  label->setShadowColour(ui::Colour::black());
  label->setShadowOffset(ui::Size{0, -1});
  label->setTextAlignment(ui::TextAlignment::Center);
  // A narrow footer may shrink the text from 14 down to 10 points before it is cut off.
  label->setMinimumFontSize(10);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setText(kFooterText);
  footer->addSubview(label);
  tableView().setTableFooterView(footer);
}
