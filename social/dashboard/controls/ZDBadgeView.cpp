// Count badges: their three-slice build and their width around the text.
#include "social/dashboard/controls/ZDBadgeView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ui/text/TextDrawing.h"
#include "social/core/views/ZDImageLoader.h"

namespace {

// Assembles a badge from two caps, a centre and a label, then resizes only the outer frame when
// the text changes. The autoresizing masks pass that on: the caps hold to their ends while centre
// and label take up the change in width. The pieces are measured from the bounds, so the frame
// must be raised to the minimum before commonInit runs. The number is kept nowhere but in the
// label's text, from which value reads it back. Image names stand in the order left, right,
// centre.
constexpr const char* kRedImages[] = {"ZDBadgeLeftRed.png", "ZDBadgeRightRed.png", "ZDBadgeCenterRed.png"};
constexpr const char* kGreenImages[] = {"ZDBadgeLeftGreen.png", "ZDBadgeRightGreen.png",
                                        "ZDBadgeCenterGreen.png"};

// A missing image counts as zero size, so the other pieces can still be laid out.
ui::Size sizeOf(const ns::Ref<ui::Image>& image) { return image ? image->size() : ui::Size{}; }

}  // namespace

ZDBadgeView::ZDBadgeView(const std::string& leftImage, const std::string& rightImage,
                         const std::string& centerImage) {
  // Made with a zero frame, which the minimum raises.
  ZDBadgeView::setFrame(ui::Rect{});
  commonInit(leftImage, rightImage, centerImage);
}

ns::Ref<ZDBadgeView> ZDBadgeView::redBadge() {
  return ns::make<ZDBadgeView>(kRedImages[0], kRedImages[1], kRedImages[2]);
}

ns::Ref<ZDBadgeView> ZDBadgeView::greenBadge() {
  return ns::make<ZDBadgeView>(kGreenImages[0], kGreenImages[1], kGreenImages[2]);
}

void ZDBadgeView::commonInit(const std::string& leftImage, const std::string& rightImage,
                             const std::string& centerImage) {
  setBackgroundColour(ui::Colour::clear());
  setUserInteractionEnabled(false);
  setOpaque(false);
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  ns::Ref<ui::Image> left = ZDImageLoader::loadImage(leftImage);
  ns::Ref<ui::Image> right = ZDImageLoader::loadImage(rightImage);
  ns::Ref<ui::Image> centre = ZDImageLoader::loadImage(centerImage);
  const ui::Size leftSize = sizeOf(left);
  const ui::Size rightSize = sizeOf(right);
  const ui::Size centreSize = sizeOf(centre);
  // Rounded down to a whole point: a centre 24 high in a badge 29 high sits at 2, not 2.5.
  const double y = std::floor((height - centreSize.height) / 2);

  mLeftCap = ns::make<ui::ImageView>(ui::Rect{{0, y}, leftSize});
  mLeftCap->setImage(left);
  mLeftCap->setAutoresizingMask(ui::kAutoresizingFlexibleRightMargin | ui::kAutoresizingFlexibleTopMargin |
                                ui::kAutoresizingFlexibleBottomMargin);
  mRightCap = ns::make<ui::ImageView>(ui::Rect{{width - rightSize.width, y}, rightSize});
  mRightCap->setImage(right);
  mRightCap->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleTopMargin |
                                 ui::kAutoresizingFlexibleBottomMargin);
  mCenter = ns::make<ui::ImageView>(
      ui::Rect{{leftSize.width, y}, {width - leftSize.width - rightSize.width, centreSize.height}});
  mCenter->setImage(centre);
  mCenter->setContentMode(ui::ContentMode::ScaleToFill);
  mCenter->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight |
                               ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleBottomMargin);
  // The label reaches over the inner quarter of each cap: with a left cap 12 wide the inset is 9,
  // which leaves 29 - 18 = 11 points for the text.
  const double inset = std::floor(0.75 * leftSize.width);
  mValueLabel = ns::make<ui::Label>(ui::Rect{{inset, -1}, {width - 2 * inset, centreSize.height}});
  mValueLabel->setFont(ui::Font::boldSystemFont(14));
  mValueLabel->setText("0");
  mValueLabel->setTextAlignment(ui::TextAlignment::Center);
  mValueLabel->setTextColour(ui::Colour::white());
  mValueLabel->setBackgroundColour(ui::Colour::clear());
  mValueLabel->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  addSubview(mLeftCap);
  addSubview(mRightCap);
  addSubview(mCenter);
  addSubview(mValueLabel);
  // The first text is "0", which setValueText would hide too.
  setHidden(true);
}

void ZDBadgeView::setValue(int value) { setValueText(std::to_string(value)); }

int ZDBadgeView::value() const {
  if (!mValueLabel) return 0;
  const std::string& text = mValueLabel->text();
  int number = 0;
  // Parsing stops at the first character that is not a digit, so "12+" reads as 12; text that does
  // not start with a number, or one too large for an int, leaves 0.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

void ZDBadgeView::setValueText(const std::string& text) {
  if (!mValueLabel) return;
  // Compared with the label's present width, not the old text: a label 11 wide given 25 points of
  // text makes extra 14, so a 29-point badge becomes 43 wide and moves 7 to the left. The label's
  // flexible width then brings it to 25.
  const double extra = ui::sizeWithFont(text, mValueLabel->font()).width - mValueLabel->frame().size.width;
  const ui::Rect now = frame();
  setFrame(ui::Rect{{now.origin.x - std::ceil(extra / 2), now.origin.y},
                    {now.size.width + extra, now.size.height}});
  mValueLabel->setText(text);
  setHidden(text == "0");
}

// The origin is kept, so a frame raised to the minimum grows to the right and down.
void ZDBadgeView::setFrame(ui::Rect frame) {
  frame.size.width = std::max(frame.size.width, minimumSize().width);
  frame.size.height = std::max(frame.size.height, minimumSize().height);
  ui::View::setFrame(frame);
}

void ZDRedBadgeView::decoded() {
  ZDBadgeView::decoded();
  // Setting the frame to itself applies the minimum to the decoded size, which commonInit then
  // measures.
  setFrame(frame());
  commonInit(kRedImages[0], kRedImages[1], kRedImages[2]);
}

void ZDGreenBadgeView::decoded() {
  ZDBadgeView::decoded();
  // As for the red badge, the minimum comes before the pieces.
  setFrame(frame());
  commonInit(kGreenImages[0], kGreenImages[1], kGreenImages[2]);
}
