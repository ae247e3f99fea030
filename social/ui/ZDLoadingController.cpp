// The loading cover.
#include "ui/ZDLoadingController.h"

#include "ui/Label.h"
#include "ui/Screen.h"

// Makes a half-transparent black cover with centred text, built in loadView rather than in the
// factory. The factory stores the text first, because loadView copies it into the label once. The
// cover starts hidden: the owner puts the view into a parent, and showLoadingScreen then reveals
// it.
ns::Ref<ZDLoadingController> ZDLoadingController::loadingControllerWithText(std::string text) {
  ns::Ref<ZDLoadingController> controller = ns::Ref<ZDLoadingController>::adopt(new ZDLoadingController());
  controller->text_ = std::move(text);
  return controller;
}

void ZDLoadingController::loadView() {
  auto cover = ns::make<ui::View>(ui::Screen::mainScreen().applicationFrame());
  cover->setBackgroundColour(ui::Colour(0, 0, 0, 0.5));
  cover->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  cover->setHidden(true);
  auto label = ns::make<ui::Label>(cover->bounds());
  label->setText(text_);
  label->setTextColour(ui::Colour::white());
  label->setBackgroundColour(ui::Colour::clear());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  cover->addSubview(label);
  setView(cover);
}

void ZDLoadingController::showLoadingScreen() { view().setHidden(false); }

void ZDLoadingController::hide() {
  // Asking for view() could build the cover just to remove it, so a view that was never loaded is
  // left alone.
  if (isViewLoaded()) view().removeFromSuperview();
}
