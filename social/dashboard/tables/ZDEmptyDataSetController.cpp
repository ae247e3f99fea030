// The empty-data page.
#include "social/dashboard/tables/ZDEmptyDataSetController.h"

namespace {

// Builds one centred label in code and lets its message be set before or after the view is loaded.
// setMessage keeps the text in a member and also updates an existing label, while loadView copies
// the kept text into the new one, so neither order loses it.
constexpr double kPageWidth = 320;
constexpr double kHeight = 120;
constexpr double kMargin = 20;

}  // namespace

void ZDEmptyDataSetController::setMessage(std::string message) {
  mMessage = std::move(message);
  if (mLabel) mLabel->setText(mMessage);
}

void ZDEmptyDataSetController::loadView() {
  auto root = ns::make<ui::View>(ui::Rect{{0, 0}, {kPageWidth, kHeight}});
  root->setBackgroundColour(ui::Colour::clear());
  root->setAutoresizesSubviews(true);
  // A margin of 20 on each side of the 320 by 120 root leaves the label 280 by 80 to start with.
  mLabel =
      ns::make<ui::Label>(ui::Rect{{kMargin, kMargin}, {kPageWidth - 2 * kMargin, kHeight - 2 * kMargin}});
  mLabel->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  mLabel->setBackgroundColour(ui::Colour::clear());
  mLabel->setTextColour(ui::Colour::white());
  mLabel->setTextAlignment(ui::TextAlignment::Center);
  // Zero lifts the line limit, so a long message wraps instead of being cut to one line.
  mLabel->setNumberOfLines(0);
  mLabel->setText(mMessage);
  root->addSubview(mLabel);
  setView(root);
}
