// Per-state button values, sizing and touches.
#include "ui/Button.h"

#include "plat/Log.h"

namespace ui {

// Keeps each per-state value in a map keyed by ControlState, and forState() answers lookups from
// the state's own entry, then the Normal one, then nothing. The setters write these maps, and
// setTitle() also passes the normal title to titleLabel_. Touches arrive through
// sendTouchUpInside().
Button::Button(Rect frame) : View(frame), titleLabel_(ns::make<Label>()) {}

Button::Button(std::string title, Rect frame) : Button(frame) { setTitle(std::move(title), ControlState::Normal); }

void Button::sizeToFit() {
  Rect frame = this->frame();
  // A title of 5 bytes gives 8 * 5 + 20 = 60 points; the origin is kept.
  frame.size = Size{8.0 * static_cast<double>(title().size()) + 20.0, 37.0};
  setFrame(frame);
}

bool Button::sendTouchUpInside() {
  if (!enabled_ || isHidden() || !isUserInteractionEnabled()) {
    plat::Log("ui: button \"%s\" ignores the touch", title().c_str());
    return false;
  }
  // A touch that is accepted returns true even when no action is set.
  if (action_) action_();
  return true;
}

template <typename Value>
std::optional<Value> Button::forState(const std::map<ControlState, Value>& values, ControlState state) {
  if (auto own = values.find(state); own != values.end()) return own->second;
  if (auto normal = values.find(ControlState::Normal); normal != values.end()) return normal->second;
  return std::nullopt;
}

// No title erases the state's entry, bringing back the normal title, while an empty string is
// stored and shown as it is.
void Button::setTitle(std::optional<std::string> title, ControlState state) {
  if (title) {
    titles_[state] = std::move(*title);
  } else {
    titles_.erase(state);
  }
  // count() is asked first because operator[] alone would insert an empty title.
  if (state == ControlState::Normal) titleLabel_->setText(titles_.count(state) ? titles_[state] : "");
}

void Button::setTitleColour(Colour colour, ControlState state) { titleColours_[state] = colour; }

void Button::setTitleShadowColour(Colour colour, ControlState state) { titleShadowColours_[state] = colour; }

void Button::setBackgroundImage(ns::Ref<Image> image, ControlState state) {
  if (image) {
    backgroundImages_[state] = std::move(image);
  } else {
    backgroundImages_.erase(state);
  }
}

std::optional<std::string> Button::titleForState(ControlState state) const {
  return forState(titles_, state);
}

std::optional<Colour> Button::titleColourForState(ControlState state) const {
  return forState(titleColours_, state);
}

std::optional<Colour> Button::titleShadowColourForState(ControlState state) const {
  return forState(titleShadowColours_, state);
}

ns::Ref<Image> Button::backgroundImageForState(ControlState state) const {
  return forState(backgroundImages_, state).value_or(nullptr);
}

}  // namespace ui
