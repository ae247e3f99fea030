// ui::ImageView: a view showing an image by its content mode (the platform's image view): scaled to
// fill (stretch caps apply), scaled to fit or fill keeping the aspect, or at its own size placed at
// the centre, an edge or a corner. It takes no touches by default. Main thread only.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/View.h"

namespace ui {

class ImageView : public View {
 public:
  explicit ImageView(Rect frame = {});
  // A view of the image's size at the origin, showing it.
  explicit ImageView(ns::Ref<Image> image);

  const ns::Ref<Image>& image() const { return image_; }
  void setImage(ns::Ref<Image> image);
  // Shown instead while highlighted, when set.
  const ns::Ref<Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(ns::Ref<Image> image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  // The image's size.
  Size sizeThatFits(Size size) const override;
  void drawRect(Context& context, const Rect& rect) override;
  // The image's rectangle too, where the content mode lets it stand past the bounds.
  Rect drawingArea() const override;

 protected:
  ~ImageView() override = default;

 private:
  // The image shown now; null when none.
  const ns::Ref<Image>& shownImage() const;
  // Where an image of the size stands in the rectangle by the content mode.
  Rect imageRect(const Rect& rect, Size own) const;

  ns::Ref<Image> image_;
  ns::Ref<Image> highlightedImage_;
  bool highlighted_ = false;
};

}  // namespace ui
