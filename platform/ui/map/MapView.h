// ui::MapView: a map of a region (the platform's map view) with annotations. There are no map tiles:
// the map is drawn as a grid of meridians and parallels over the Web-Mercator projection
// (MapGeometry), which is also what converts coordinates to points and back.
//
// Region: the view shows a rectangle of the world map centred on the region's centre, the span's
// longitudes wide and its latitudes high; the view's width and height each scale to it. Setting it,
// a drag (which pans) and a double tap (which zooms in twice, centred where it lands) tell the
// delegate region-will-change and region-did-change.
//
// Annotations: the map keeps its annotations and shows a view for each whose point lies in view (or
// within kViewMargin of it): the delegate's, or a pin whose tip marks the place and that shows a
// callout. Views that leave are filed by reuse identifier (dequeueReusableAnnotationViewWithIdentifier).
// A tap on an annotation's view selects it: a callout with its title, subtitle and the view's
// accessories appears above the view when the view shows callouts; a control among the accessories
// reports its taps to the delegate. A tap elsewhere deselects.
//
// The first time the map is drawn it tells the delegate it finished loading, on the next turn of the
// main run loop. The delegate is not retained. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/map/MapAnnotationView.h"
#include "platform/ui/map/MapGeometry.h"
#include "platform/ui/views/View.h"

namespace ui {

class MapView;

class MapViewDelegate {
 public:
  // The view for the annotation; null lets the map show a pin.
  virtual ns::Ref<MapAnnotationView> mapViewViewForAnnotation(MapView&, MapAnnotation&) { return nullptr; }
  virtual void mapViewRegionWillChangeAnimated(MapView&, bool /*animated*/) {}
  virtual void mapViewRegionDidChangeAnimated(MapView&, bool /*animated*/) {}
  virtual void mapViewDidFinishLoadingMap(MapView&) {}
  virtual void mapViewAnnotationViewCalloutAccessoryControlTapped(MapView&, MapAnnotationView&, Control&) {}

 protected:
  ~MapViewDelegate() = default;
};

class MapView : public View {
 public:
  static constexpr double kViewMargin = 64.0;
  static constexpr double kDragThreshold = 10.0;

  explicit MapView(Rect frame = {});

  MapViewDelegate* delegate() const { return delegate_; }
  void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }

  // The region shown (its centre is the view's centre).
  CoordinateRegion region() const;
  // Shows the region (the span's deltas at least a millionth of a degree, at most the world).
  void setRegion(const CoordinateRegion& region, bool animated);
  Coordinate centerCoordinate() const { return region().center; }
  void setCenterCoordinate(Coordinate centre, bool animated);

  // Between coordinates and points of a view (the window's when the view is null).
  Point convertCoordinateToPoint(Coordinate coordinate, const View* toView) const;
  Coordinate convertPointToCoordinate(Point point, const View* fromView) const;

  const std::vector<ns::Ref<MapAnnotation>>& annotations() const { return annotations_; }
  void addAnnotation(ns::Ref<MapAnnotation> annotation);
  void addAnnotations(const std::vector<ns::Ref<MapAnnotation>>& annotations);
  void removeAnnotation(const MapAnnotation& annotation);
  // The view shown for the annotation; null when it is out of view (the layout pass runs first).
  MapAnnotationView* viewForAnnotation(const MapAnnotation& annotation);
  // A view filed under the identifier, ready for another annotation; null when none is.
  ns::Ref<MapAnnotationView> dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);

  // The selected annotation (at most one); null when none.
  MapAnnotation* selectedAnnotation() const { return selected_.get(); }
  void selectAnnotation(MapAnnotation& annotation, bool animated);
  void deselectAnnotation(const MapAnnotation& annotation, bool animated);
  // The callout while one shows; null otherwise.
  View* calloutView() const { return callout_.get(); }

  void layoutSubviews() override;
  void drawRect(Context& context, const Rect& rect) override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 protected:
  ~MapView() override;

 private:
  // The part of the world map in view: its top-left corner and size in map units.
  struct MapRect {
    double x = 0, y = 0, width = 1, height = 1;
  };

  // Moves the view to the rectangle with the delegate's two calls around it.
  void showMapRect(MapRect rect, bool animated);
  Point pointForMapPoint(MapPoint point) const;
  MapPoint mapPointForPoint(Point point) const;
  void fileAway(const MapAnnotation& annotation);
  void showCallout(MapAnnotationView& view);
  void closeCallout();
  void placeCallout();
  MapAnnotationView* annotationViewAt(Point point) const;

  MapViewDelegate* delegate_ = nullptr;
  MapRect shown_;
  std::vector<ns::Ref<MapAnnotation>> annotations_;
  std::map<const MapAnnotation*, ns::Ref<MapAnnotationView>> views_;
  std::map<std::string, std::vector<ns::Ref<MapAnnotationView>>> reusable_;
  ns::Ref<MapAnnotation> selected_;
  ns::Ref<View> callout_;
  // The actions the callout attached to its accessory controls (removed when it closes).
  std::vector<std::pair<ns::Weak<Control>, int>> calloutActions_;
  bool reportedLoaded_ = false;
  bool tracking_ = false;
  bool dragging_ = false;
  Point touchStart_;
  MapRect rectAtTouchStart_;
};

}  // namespace ui
