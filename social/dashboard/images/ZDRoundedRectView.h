// ZDRoundedRectView: a translucent rounded panel inside a border image. Made in code its fill is
// 40 % black; from an interface file the fill is the background colour the file sets. The view's own
// background stays clear. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Colour.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

class ZDRoundedRectView final : public ui::View {
 public:
  explicit ZDRoundedRectView(ui::Rect frame = {});

  // Keeps the colour as the fill.
  void setBackgroundColour(ui::Colour colour) override;
  const ui::Colour& fillColour() const { return mBackgroundColor; }

  void drawRect(ui::Context& context, const ui::Rect& rect) override;

 private:
  ~ZDRoundedRectView() override = default;

  ns::Ref<ui::Image> mRoundedRect;
  ui::Colour mBackgroundColor{0, 0, 0, 0.4};
};
