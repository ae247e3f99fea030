// Per-state button values, sizing, touches and drawing.
#include "platform/ui/controls/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/plat/system/Log.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/text/TextDrawing.h"

namespace ui {

// Keeps five maps of values by control state and draws from them. Setters change one entry and ask
// for a redraw; readers go through forState(), which supplies the fallback. The title label serves
// here as a store for the font, shrinking rules and shadow offset, while drawRect() paints the
// title itself. Drawing treats image and title as one centred group, and drawingArea() gives a
// generous bound on where that group can land.
Button::Button(Rect frame) : Control(frame), titleLabel_(ns::make<Label>()) {
  titleLabel_->setFont(Font::boldSystemFont(15));
  titleLabel_->setBackgroundColour(Colour::clear());
  setOpaque(false);
}

// During construction the virtual setTitle() resolves to Button's own version, so a subclass's
// override does not see this first title.
Button::Button(std::string title, Rect frame) : Button(frame) { setTitle(std::move(title), ControlState::Normal); }

ns::Ref<Button> Button::detailDisclosureButton() {
  auto button = ns::make<Button>(">", Rect::make(0, 0, 29, 31));
  button->setTitleColour(Colour{0.14, 0.44, 0.86, 1}, ControlState::Normal);
  button->titleLabel().setFont(Font::boldSystemFont(17));
  return button;
}

void Button::sizeToFit() {
  Rect frame = this->frame();
  // Only the normal title and the label's font count, not images or insets: a title 60 points wide
  // gives a button of 80 by 37.
  frame.size = Size{sizeWithFont(title(), titleLabel_->font()).width + 20.0, 37.0};
  setFrame(frame);
}

void Button::setTouchUpInsideAction(std::function<void()> action) {
  // Removes by the identifier kept from the previous call, so actions registered directly through
  // addAction() stay in place.
  removeAction(touchUpInsideAction_);
  // An empty function is accepted; the wrapper tests it at each touch, because calling an empty
  // std::function would throw.
  touchUpInsideAction_ = addAction([action = std::move(action)](Control&, unsigned) { if (action) action(); },
                                   kControlEventTouchUpInside);
}

bool Button::sendTouchUpInside() {
  if (!isEnabled() || isHidden() || !isUserInteractionEnabled()) {
    plat::Log("ui: button \"%s\" ignores the touch", title().c_str());
    return false;
  }
  sendActionsForControlEvents(kControlEventTouchUpInside);
  return true;
}

template <typename Value>
std::optional<Value> Button::forState(const std::map<ControlState, Value>& values, ControlState state) {
  // An entry counts even when its value is empty: a title of "" stored for another state hides the
  // normal title there, whereas erasing the entry restores the fallback.
  if (auto own = values.find(state); own != values.end()) return own->second;
  if (auto normal = values.find(ControlState::Normal); normal != values.end()) return normal->second;
  return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
  if (title) {
    titles_[state] = std::move(*title);
  } else {
    titles_.erase(state);
  }
  // The label mirrors the normal title alone. The count() test matters after an erase, as
  // operator[] would put an empty entry back into the map.
  if (state == ControlState::Normal) titleLabel_->setText(titles_.count(state) ? titles_[state] : "");
  setNeedsDisplay();
}

void Button::setTitleColour(Colour colour, ControlState state) {
  titleColours_[state] = std::move(colour);
  setNeedsDisplay();
}

void Button::setTitleShadowColour(Colour colour, ControlState state) {
  titleShadowColours_[state] = std::move(colour);
  setNeedsDisplay();
}

void Button::setBackgroundImage(ns::Ref<Image> image, ControlState state) {
  // Null erases the entry rather than being stored, because a stored null would count as the
  // state's own value and block the fallback to the normal image.
  if (image) {
    backgroundImages_[state] = std::move(image);
  } else {
    backgroundImages_.erase(state);
  }
  setNeedsDisplay();
}

void Button::setImage(ns::Ref<Image> image, ControlState state) {
  if (image) {
    images_[state] = std::move(image);
  } else {
    images_.erase(state);
  }
  setNeedsDisplay();
}

std::optional<std::string> Button::titleForState(ControlState state) const { return forState(titles_, state); }

std::optional<Colour> Button::titleColourForState(ControlState state) const { return forState(titleColours_, state); }

std::optional<Colour> Button::titleShadowColourForState(ControlState state) const {
  return forState(titleShadowColours_, state);
}

ns::Ref<Image> Button::backgroundImageForState(ControlState state) const {
  // Null means that neither this state nor the normal one has an image.
  return forState(backgroundImages_, state).value_or(nullptr);
}

ns::Ref<Image> Button::imageForState(ControlState state) const { return forState(images_, state).value_or(nullptr); }

void Button::setContentEdgeInsets(EdgeInsets insets) {
  contentInsets_ = insets;
  setNeedsDisplay();
}

void Button::setTitleEdgeInsets(EdgeInsets insets) {
  titleInsets_ = insets;
  setNeedsDisplay();
}

void Button::setImageEdgeInsets(EdgeInsets insets) {
  imageInsets_ = insets;
  setNeedsDisplay();
}

Rect Button::drawingArea() const {
  const ns::Ref<Image> image = imageForState(state());
  const Size imageSize = image ? image->size() : Size{};
  const Size shadow = titleLabel_->shadowOffset();
  // Adds up every possible shift instead of working out the exact layout, so the result may be
  // larger than needed. With a 30 by 20 image, a shadow offset of (0, -1) and no insets, the reach
  // is 51, and a 100 by 40 button reports 202 by 142.
  double reach = imageSize.width + imageSize.height + std::abs(shadow.width) + std::abs(shadow.height);
  for (const EdgeInsets& insets : {contentInsets_, imageInsets_, titleInsets_}) {
    // Absolute values are needed because negative insets also move content, and would otherwise
    // cancel out positive ones.
    reach += std::abs(insets.top) + std::abs(insets.left) + std::abs(insets.bottom) + std::abs(insets.right);
  }
  return bounds().insetBy(-reach, -reach);
}

namespace {

// The title's font: the title label's, made smaller to fit the room as the label makes its own
// text when it shrinks its text to fit.
Font titleFont(Label& label, const std::string& title, double room) {
  if (!label.adjustsFontSizeToFitWidth() || title.empty()) return label.font();
  // A scratch label as wide as the room does the fitting, so the button's own label keeps its
  // text, font and frame, and the title of any state can be measured.
  auto fitted = ns::make<Label>(Rect{{0, 0}, {room, 1}});
  fitted->setFont(label.font());
  fitted->setText(title);
  fitted->setAdjustsFontSizeToFitWidth(true);
  fitted->setMinimumFontSize(label.minimumFontSize());
  return fitted->fittedFont();
}

}  // namespace

void Button::drawRect(Context& context, const Rect& rect) {
  const ControlState now = state();
  if (ns::Ref<Image> background = backgroundImageForState(now)) background->drawInRect(context, rect);
  const Rect content = contentInsets_.inset(rect);
  const ns::Ref<Image> image = imageForState(now);
  const Size imageSize = image ? image->size() : Size{};
  const std::string title = titleForState(now).value_or("");
  // The title gets the width the image leaves; the clamp keeps the room from going negative when
  // the image is wider than the content.
  const Font font = titleFont(*titleLabel_, title, std::max(0.0, content.size.width - imageSize.width));
  // An empty title takes no width, which centres an image on its own.
  const Size titleSize =
      title.empty() ? Size{} : sizeWithFont(title, font, std::max(0.0, content.size.width - imageSize.width),
                                            LineBreakMode::TailTruncation);
  // Image and title side by side, centred; each moved by half its insets' difference.
  const double left = content.origin.x + std::floor((content.size.width - imageSize.width - titleSize.width) / 2);
  // In a content area 100 points wide, a 20-point image and a 50-point title leave 30 points, so
  // the image starts 15 in and the title 35 in.
  if (image) {
    // A left inset of 10 with a right inset of 0 moves the image 5 points to the right.
    const Point at{left + (imageInsets_.left - imageInsets_.right) / 2,
                   content.origin.y + std::floor((content.size.height - imageSize.height) / 2) +
                       (imageInsets_.top - imageInsets_.bottom) / 2};
    image->drawAtPoint(context, at);
  }
  // Nothing after this concerns the image, so a button without a title is finished here.
  if (title.empty()) return;
  // Measured from the unshifted group, so image insets move the image without dragging the title
  // along.
  const Rect titleRect = Rect::make(left + imageSize.width + (titleInsets_.left - titleInsets_.right) / 2,
                                    content.origin.y + std::floor((content.size.height - titleSize.height) / 2) +
                                        (titleInsets_.top - titleInsets_.bottom) / 2,
                                    titleSize.width, titleSize.height);
  // Drawn before the title so that the title covers it; with no shadow colour, or a fully
  // transparent one, the pass is skipped.
  if (std::optional<Colour> shadow = titleShadowColourForState(now); shadow && shadow->alpha > 0) {
    const Size offset = titleLabel_->shadowOffset();
    context.setFillColour(*shadow);
    drawTextInRect(context, title, titleRect.offsetBy(offset.width, offset.height), font,
                   LineBreakMode::TailTruncation, TextAlignment::Left, 1);
  }
  // Set after the shadow pass, which leaves its own fill colour in the context.
  context.setFillColour(titleColourForState(now).value_or(Colour::white()));
  drawTextInRect(context, title, titleRect, font, LineBreakMode::TailTruncation, TextAlignment::Left, 1);
}

}  // namespace ui
