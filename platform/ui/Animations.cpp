// The record of animation blocks.
#include "ui/Animations.h"

namespace ui {

Animations& Animations::shared() {
  static Animations animations;
  return animations;
}

void Animations::animate(std::string name, double duration, const std::function<void()>& changes) {
  blocks_.push_back(Block{std::move(name), duration});
  if (changes) changes();
}

}  // namespace ui
