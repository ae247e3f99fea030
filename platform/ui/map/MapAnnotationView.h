// ui::MapAnnotationView: the view a map shows for one annotation (the platform's annotation view):
// the annotation, the identifier the map files it under for reuse, an image (a red pin is drawn
// without one), an offset of its centre from the annotation's point, and what its callout shows:
// whether it shows one, and the views at its left and right (a control there reports its taps to the
// map's delegate). The map places, selects and reuses it. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/map/MapAnnotation.h"
#include "platform/ui/views/View.h"

namespace ui {

class MapAnnotationView : public View {
 public:
  static constexpr Size kPinSize{32, 39};

  MapAnnotationView(ns::Ref<MapAnnotation> annotation, std::optional<std::string> reuseIdentifier);

  MapAnnotation* annotation() const { return annotation_.get(); }
  void setAnnotation(ns::Ref<MapAnnotation> annotation) { annotation_ = std::move(annotation); }
  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  // The image, sizing the view to it; null draws the pin.
  const ns::Ref<Image>& image() const { return image_; }
  void setImage(ns::Ref<Image> image);
  Point centerOffset() const { return centerOffset_; }
  void setCenterOffset(Point offset) { centerOffset_ = offset; }
  bool canShowCallout() const { return canShowCallout_; }
  void setCanShowCallout(bool shows) { canShowCallout_ = shows; }
  View* leftCalloutAccessoryView() const { return left_.get(); }
  void setLeftCalloutAccessoryView(ns::Ref<View> view) { left_ = std::move(view); }
  View* rightCalloutAccessoryView() const { return right_.get(); }
  void setRightCalloutAccessoryView(ns::Ref<View> view) { right_ = std::move(view); }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }

  // The map files the view for reuse: it loses its annotation and selection.
  virtual void prepareForReuse();
  void drawRect(Context& context, const Rect& rect) override;

 protected:
  ~MapAnnotationView() override = default;

 private:
  ns::Ref<MapAnnotation> annotation_;
  std::optional<std::string> reuseIdentifier_;
  ns::Ref<Image> image_;
  Point centerOffset_;
  bool canShowCallout_ = false;
  ns::Ref<View> left_;
  ns::Ref<View> right_;
  bool selected_ = false;
};

}  // namespace ui
