// The map: its region over the Web-Mercator world, annotation views and their reuse, callouts, pans
// and zooms, and the grid it draws.
#include "platform/ui/map/MapView.h"

#include <algorithm>
#include <cmath>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/text/Label.h"

namespace ui {
namespace {

// Keeps the visible part of the world as one rectangle in map units, shown_, from which the
// region, point conversions, annotation layout and grid are derived. Region setters and double
// taps change it through showMapRect, while drags write it directly; both ask for layout and
// drawing. Layout creates, places or files away annotation views, then moves the callout along
// with the selected one. A selected annotation is deselected before its view is filed away, so the
// callout closes and its accessory actions are detached first.
constexpr double kSmallestDelta = 1e-6;
constexpr double kCalloutHeight = 44;
constexpr double kCalloutMargin = 8;

// The callout's dark rounded panel; touches on it (off its accessories) stay with it.
class CalloutPanel final : public View {
 public:
  // If these touches reached the map, its touchesEnded could treat them as a tap elsewhere and
  // close the callout.
  void touchesBegan(const std::vector<Touch>&) override {}
  void touchesMoved(const std::vector<Touch>&) override {}
  void touchesEnded(const std::vector<Touch>&) override {}
  void touchesCancelled(const std::vector<Touch>&) override {}
  void drawRect(Context& context, const Rect& rect) override {
    drawRoundedPanel(context, rect.insetBy(0.5, 0.5), 8, Colour{0.1, 0.1, 0.12, 0.9}, Colour::grey(0.8, 1));
  }

 private:
  ~CalloutPanel() override = default;
};

ns::Ref<Label> calloutLabel(const std::string& text, Font font) {
  auto label = ns::make<Label>();
  label->setText(text);
  label->setFont(font);
  label->setTextColour(Colour::white());
  label->setBackgroundColour(Colour::clear());
  return label;
}

// A grid step in degrees giving a few lines across `degrees`.
double gridStep(double degrees) {
  // Descending order makes the first match the coarsest step that fits at least three times: 100
  // degrees rejects 45 (2.2 times) and takes 30 (3.3 times). Spans below 0.003 match nothing and
  // get the last step.
  static constexpr double kSteps[] = {45, 30, 15, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
  for (double step : kSteps) {
    if (degrees / step >= 3) return step;
  }
  return kSteps[std::size(kSteps) - 1];
}

}  // namespace

MapView::MapView(Rect frame) : View(frame) {
  setClipsToBounds(true);
  setBackgroundColour(Colour{0.93, 0.91, 0.85, 1});
}

// The finished-loading report queued by drawRect may still be pending under this map.
MapView::~MapView() { ns::RunLoop::main().cancelPerformRequests(this); }

CoordinateRegion MapView::region() const {
  // The centre is halfway in map units, not halfway between the edge latitudes. For y from 0 to
  // 0.5 the edges are about 85.05 and 0 degrees, yet the centre is about 66.5.
  const Coordinate centre = coordinateForMapPoint(MapPoint{shown_.x + shown_.width / 2, shown_.y + shown_.height / 2});
  const double north = coordinateForMapPoint(MapPoint{0, shown_.y}).latitude;
  const double south = coordinateForMapPoint(MapPoint{0, shown_.y + shown_.height}).latitude;
  return CoordinateRegion{centre, CoordinateSpan{north - south, shown_.width * 360}};
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
  const double latitudeDelta = std::clamp(region.span.latitudeDelta, kSmallestDelta, 2 * kMercatorMaximumLatitude);
  const double longitudeDelta = std::clamp(region.span.longitudeDelta, kSmallestDelta, 360.0);
  const MapPoint centre = mapPointForCoordinate(region.center);
  // Both edges are projected because a degree of latitude takes more map height nearer the poles.
  // If both are clamped to the same edge the difference is 0, so the height gets a floor that
  // keeps later divisions by shown_.height valid.
  const double north = mapPointForCoordinate(Coordinate{region.center.latitude + latitudeDelta / 2, 0}).y;
  const double south = mapPointForCoordinate(Coordinate{region.center.latitude - latitudeDelta / 2, 0}).y;
  const double height = std::max(south - north, kSmallestDelta / 360);
  const double width = longitudeDelta / 360;
  // The height is split evenly around the projected centre, which keeps the centre exact even
  // though the north and south halves project to different heights.
  showMapRect(MapRect{centre.x - width / 2, centre.y - height / 2, width, height}, animated);
}

void MapView::setCenterCoordinate(Coordinate centre, bool animated) {
  const MapPoint point = mapPointForCoordinate(centre);
  // Keeping the width and height in map units keeps the zoom, so the span in degrees of latitude
  // narrows as the centre nears a pole. Near the top or bottom of the world showMapRect may still
  // shift the centre.
  showMapRect(MapRect{point.x - shown_.width / 2, point.y - shown_.height / 2, shown_.width, shown_.height}, animated);
}

void MapView::showMapRect(MapRect rect, bool animated) {
  // A delegate call may drop the last outside reference to the map, and members are still used
  // after the first one.
  ns::Ref<View> keepAlive(this);
  if (delegate_ != nullptr) delegate_->mapViewRegionWillChangeAnimated(*this, animated);
  // The world ends north and south; east and west it goes round.
  rect.height = std::min(rect.height, 1.0);
  // The height is limited first so that the upper bound is never below 0, as std::clamp requires.
  // A rectangle 0.5 high centred at y 0.1 would start at -0.15 and is moved to 0.
  rect.y = std::clamp(rect.y, 0.0, 1.0 - rect.height);
  // Brings the left edge into [0, 1), so -0.1 becomes 0.9. The right edge may then pass 1, which
  // pointForMapPoint allows for.
  rect.x -= std::floor(rect.x);
  shown_ = rect;
  setNeedsLayout();
  setNeedsDisplay();
  if (delegate_ != nullptr) delegate_->mapViewRegionDidChangeAnimated(*this, animated);
}

Point MapView::pointForMapPoint(MapPoint point) const {
  const Size size = bounds().size;
  // The nearest copy of the point east or west of the rectangle's left edge.
  double dx = point.x - shown_.x;
  // Removes whole worlds so that the point lands within half a world of the rectangle's middle.
  // With shown_.x 0.9, width 0.2 and a point at 0.05, dx is -0.85, the rounded value is -1 and dx
  // becomes 0.15, three quarters of the way across.
  dx -= std::round(dx - shown_.width / 2);
  return Point{dx / shown_.width * size.width, (point.y - shown_.y) / shown_.height * size.height};
}

MapPoint MapView::mapPointForPoint(Point point) const {
  const Size size = bounds().size;
  // A map without a size yet divides by 1 instead of 0.
  const double width = size.width > 0 ? size.width : 1;
  const double height = size.height > 0 ? size.height : 1;
  return MapPoint{shown_.x + point.x / width * shown_.width, shown_.y + point.y / height * shown_.height};
}

Point MapView::convertCoordinateToPoint(Coordinate coordinate, const View* toView) const {
  return convertPointToView(pointForMapPoint(mapPointForCoordinate(coordinate)), toView);
}

Coordinate MapView::convertPointToCoordinate(Point point, const View* fromView) const {
  return coordinateForMapPoint(mapPointForPoint(convertPointFromView(point, fromView)));
}

void MapView::addAnnotation(ns::Ref<MapAnnotation> annotation) {
  // Refusing duplicates matters because views_ is keyed by the annotation's address and has room
  // for one view per annotation.
  if (!annotation || std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end()) return;
  annotations_.push_back(std::move(annotation));
  setNeedsLayout();
}

void MapView::addAnnotations(const std::vector<ns::Ref<MapAnnotation>>& annotations) {
  for (const ns::Ref<MapAnnotation>& annotation : annotations) addAnnotation(annotation);
}

void MapView::removeAnnotation(const MapAnnotation& annotation) {
  // The callout closes first, then the view goes, then the reference. The keys in views_ are bare
  // addresses that do not keep an annotation alive, so the entry is erased before annotations_
  // lets go of it.
  if (selected_.get() == &annotation) deselectAnnotation(annotation, false);
  fileAway(annotation);
  std::erase_if(annotations_, [&annotation](const ns::Ref<MapAnnotation>& held) { return held.get() == &annotation; });
}

MapAnnotationView* MapView::viewForAnnotation(const MapAnnotation& annotation) {
  // Without this pass, an annotation just added or just brought into view would not have its view
  // yet.
  layoutIfNeeded();
  auto found = views_.find(&annotation);
  return found == views_.end() ? nullptr : found->second.get();
}

ns::Ref<MapAnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier) {
  auto found = reusable_.find(identifier);
  if (found == reusable_.end() || found->second.empty()) return nullptr;
  // The most recently filed view comes out first and the caller takes over the map's reference.
  // Its annotation was cleared on filing; layoutSubviews sets the new one when the delegate
  // returns the view.
  ns::Ref<MapAnnotationView> view = std::move(found->second.back());
  found->second.pop_back();
  return view;
}

void MapView::fileAway(const MapAnnotation& annotation) {
  auto found = views_.find(&annotation);
  if (found == views_.end()) return;
  // The local reference keeps the view alive after its entry is erased. A view without a reuse
  // identifier is not filed, and the map's hold on it ends here.
  ns::Ref<MapAnnotationView> view = std::move(found->second);
  views_.erase(found);
  view->removeFromSuperview();
  view->prepareForReuse();
  if (const std::optional<std::string>& identifier = view->reuseIdentifier()) {
    reusable_[*identifier].push_back(std::move(view));
  }
}

void MapView::layoutSubviews() {
  // The negative inset grows the area: a map 320 wide keeps views for points from x -64 to 384, so
  // a view overlapping the edge stays while its point is just outside.
  const Rect area = bounds().insetBy(-kViewMargin, -kViewMargin);
  // Iterates over a copy, since the delegate may add or remove annotations while it is asked for a
  // view.
  const std::vector<ns::Ref<MapAnnotation>> annotations = annotations_;
  for (const ns::Ref<MapAnnotation>& annotation : annotations) {
    const Point point = pointForMapPoint(mapPointForCoordinate(annotation->coordinate()));
    if (!area.contains(point)) {
      if (annotation == selected_) deselectAnnotation(*annotation, false);
      fileAway(*annotation);
      continue;
    }
    ns::Ref<MapAnnotationView>& view = views_[annotation.get()];
    if (!view) {
      if (delegate_ != nullptr) view = delegate_->mapViewViewForAnnotation(*this, *annotation);
      if (!view) {
        // With no reuse identifier, the map's own pins are not kept by fileAway; a new one is made
        // when the annotation returns to view.
        view = ns::make<MapAnnotationView>(annotation, std::nullopt);
        view->setCanShowCallout(true);
        // The pin's tip, at the bottom of the view, marks the place.
        view->setCenterOffset(Point{0, -MapAnnotationView::kPinSize.height / 2});
      }
      // Needed for dequeued views, whose annotation was cleared; touchesEnded and showCallout read
      // it back from the view.
      view->setAnnotation(annotation);
      if (callout_) {
        // Keeps an open callout above annotation views that arrive while it shows.
        insertSubviewBelow(view, callout_.get());
      } else {
        addSubview(view);
      }
    }
    const Point offset = view->centerOffset();
    view->setCenter(Point{point.x + offset.x, point.y + offset.y});
  }
  // Comes last because the callout is anchored to the frame the selected view was just given.
  placeCallout();
}

void MapView::selectAnnotation(MapAnnotation& annotation, bool /*animated*/) {
  if (selected_.get() == &annotation) return;
  if (selected_) deselectAnnotation(*selected_, false);
  if (std::find(annotations_.begin(), annotations_.end(), ns::Ref<MapAnnotation>(&annotation)) == annotations_.end()) {
    return;
  }
  selected_ = ns::Ref<MapAnnotation>(&annotation);
  // An annotation out of view has no view here, so no callout opens for it.
  if (MapAnnotationView* view = viewForAnnotation(annotation)) {
    view->setSelected(true);
    if (view->canShowCallout()) showCallout(*view);
  }
}

void MapView::deselectAnnotation(const MapAnnotation& annotation, bool /*animated*/) {
  if (selected_.get() != &annotation) return;
  if (auto found = views_.find(&annotation); found != views_.end()) found->second->setSelected(false);
  selected_.reset();
  closeCallout();
}

void MapView::showCallout(MapAnnotationView& view) {
  // Detaches the previous callout's actions before calloutActions_ is filled again.
  closeCallout();
  MapAnnotation* annotation = view.annotation();
  if (annotation == nullptr) return;
  callout_ = ns::make<CalloutPanel>();
  callout_->setBackgroundColour(Colour::clear());
  // These are the widths reserved on either side of the text. A left accessory 30 wide makes left
  // 8 + 30 + 8 = 46.
  double left = kCalloutMargin;
  double right = kCalloutMargin;
  // The annotation view holds the accessory and the accessory holds the action, so a strong
  // reference to the view in it would form a cycle. Both are locked when the tap arrives, and the
  // tap is dropped if either is gone.
  ns::Weak<MapView> weakMap(this);
  ns::Weak<MapAnnotationView> weakView(&view);
  for (View* accessory : {view.leftCalloutAccessoryView(), view.rightCalloutAccessoryView()}) {
    if (accessory == nullptr) continue;
    callout_->addSubview(ns::Ref<View>(accessory));
    (accessory == view.leftCalloutAccessoryView() ? left : right) += accessory->frame().size.width + kCalloutMargin;
    if (auto* control = dynamic_cast<Control*>(accessory)) {
      const int number = control->addAction(
          [weakMap, weakView](Control& sender, unsigned) {
            ns::Ref<MapView> map = weakMap.lock();
            ns::Ref<MapAnnotationView> shown = weakView.lock();
            if (map && shown && map->delegate_ != nullptr) {
              map->delegate_->mapViewAnnotationViewCalloutAccessoryControlTapped(*map, *shown, sender);
            }
          },
          kControlEventTouchUpInside);
      // The number lets closeCallout remove this action; otherwise reopening the callout with the
      // same control would report each tap more than once.
      calloutActions_.emplace_back(control, number);
    }
  }
  auto title = calloutLabel(annotation->title(), Font::boldSystemFont(15));
  auto subtitle = calloutLabel(annotation->subtitle(), Font::systemFont(12));
  const double textWidth =
      std::max(title->sizeThatFits(Size{1e6, 30}).width, subtitle->sizeThatFits(Size{1e6, 30}).width);
  // Leaves a margin at both sides of the map and gives the text what remains. On a map 320 wide
  // the callout is at most 304, which leaves 288 for text without accessories.
  const double width = std::min(left + textWidth + right, std::max(0.0, bounds().size.width - 2 * kCalloutMargin));
  const double textRoom = std::max(0.0, width - left - right);
  const bool twoLines = !annotation->subtitle().empty();
  // A title alone takes the full height of 44; with a subtitle the title spans y 4 to 24 and the
  // subtitle 24 to 40.
  title->setFrame(Rect::make(left, twoLines ? 4 : 0, textRoom, twoLines ? 20 : kCalloutHeight));
  subtitle->setFrame(Rect::make(left, 24, textRoom, twoLines ? 16 : 0));
  callout_->addSubview(title);
  callout_->addSubview(subtitle);
  callout_->setFrame(Rect::make(0, 0, width, kCalloutHeight));
  if (View* accessory = view.leftCalloutAccessoryView()) {
    accessory->setCenter(Point{kCalloutMargin + accessory->frame().size.width / 2, kCalloutHeight / 2});
  }
  // Needs the final width: in a callout 200 wide, an accessory 30 wide is centred at 200 - 8 - 15
  // = 177.
  if (View* accessory = view.rightCalloutAccessoryView()) {
    accessory->setCenter(Point{width - kCalloutMargin - accessory->frame().size.width / 2, kCalloutHeight / 2});
  }
  addSubview(callout_);
  placeCallout();
}

void MapView::closeCallout() {
  for (const auto& [control, number] : calloutActions_) {
    // The control may be gone by now, for instance when the accessory was replaced while the
    // callout was open.
    if (ns::Ref<Control> held = control.lock()) held->removeAction(number);
  }
  calloutActions_.clear();
  if (ns::Ref<View> callout = std::move(callout_)) callout->removeFromSuperview();
}

void MapView::placeCallout() {
  if (!callout_ || !selected_) return;
  auto found = views_.find(selected_.get());
  if (found == views_.end()) return;
  const Rect anchor = found->second->frame();
  const Size size = callout_->frame().size;
  // Centres the callout over the view with a gap of 2, rounding the left edge down to a whole
  // point: a middle of 100 and a width of 151 give 24.5, then 24.
  callout_->setFrame(Rect::make(std::floor(anchor.midX() - size.width / 2), anchor.minY() - size.height - 2,
                                size.width, size.height));
}

MapAnnotationView* MapView::annotationViewAt(Point point) const {
  // The topmost view under the point.
  for (auto subview = subviews().rbegin(); subview != subviews().rend(); ++subview) {
    auto* view = dynamic_cast<MapAnnotationView*>(subview->get());
    if (view != nullptr && !view->isHidden() && view->frame().contains(point)) return view;
  }
  return nullptr;
}

void MapView::touchesBegan(const std::vector<Touch>& touches) {
  if (touches.empty()) return;
  tracking_ = true;
  dragging_ = false;
  touchStart_ = touches.front().locationInView(this);
  // Moves are measured from this rectangle and the starting point, not from the previous move, so
  // rounding errors do not build up.
  rectAtTouchStart_ = shown_;
}

void MapView::touchesMoved(const std::vector<Touch>& touches) {
  if (touches.empty() || !tracking_) return;
  const Point now = touches.front().locationInView(this);
  const double dx = now.x - touchStart_.x;
  const double dy = now.y - touchStart_.y;
  // Up to 10 points of movement still counts as a tap. Once dragging, the test no longer applies,
  // so moving back to the start keeps panning.
  if (!dragging_ && std::hypot(dx, dy) <= kDragThreshold) return;
  ns::Ref<View> keepAlive(this);
  if (!dragging_) {
    dragging_ = true;
    // Sent once per drag; touchesEnded or touchesCancelled sends the matching did-change.
    if (delegate_ != nullptr) delegate_->mapViewRegionWillChangeAnimated(*this, false);
  }
  const Size size = bounds().size;
  MapRect moved = rectAtTouchStart_;
  // The rectangle moves against the finger: 32 points right on a map 320 wide showing half the
  // world moves x by -0.05.
  moved.x -= dx / std::max(1.0, size.width) * moved.width;
  moved.y = std::clamp(moved.y - dy / std::max(1.0, size.height) * moved.height, 0.0, 1.0 - moved.height);
  moved.x -= std::floor(moved.x);
  // Written directly because showMapRect would send both delegate calls on every move.
  shown_ = moved;
  setNeedsLayout();
  setNeedsDisplay();
}

void MapView::touchesEnded(const std::vector<Touch>& touches) {
  if (touches.empty() || !tracking_) return;
  tracking_ = false;
  ns::Ref<View> keepAlive(this);
  // Lifting the finger after a pan must not select, deselect or zoom.
  if (dragging_) {
    dragging_ = false;
    if (delegate_ != nullptr) delegate_->mapViewRegionDidChangeAnimated(*this, false);
    return;
  }
  const Point point = touches.front().locationInView(this);
  if (MapAnnotationView* view = annotationViewAt(point)) {
    if (MapAnnotation* annotation = view->annotation()) selectAnnotation(*annotation, true);
    return;
  }
  if (selected_) deselectAnnotation(*selected_, true);
  // Taps on an annotation's view have already returned, so a double tap there does not zoom.
  if (touches.front().tapCount == 2) {
    const MapPoint centre = mapPointForPoint(point);
    const double width = shown_.width / 2, height = shown_.height / 2;
    showMapRect(MapRect{centre.x - width / 2, centre.y - height / 2, width, height}, true);
  }
}

void MapView::touchesCancelled(const std::vector<Touch>&) {
  tracking_ = false;
  // Without a drag no will-change was sent, so there is nothing to match.
  if (!dragging_) return;
  dragging_ = false;
  if (delegate_ != nullptr) delegate_->mapViewRegionDidChangeAnimated(*this, false);
}

void MapView::drawRect(Context& context, const Rect& rect) {
  if (!reportedLoaded_) {
    // Set before queueing, so further draws do not queue the report again. Deferring it keeps the
    // delegate from running in the middle of drawing.
    reportedLoaded_ = true;
    ns::Weak<MapView> weak(this);
    ns::RunLoop::main().performAfterDelay(
        0,
        [weak] {
          ns::Ref<MapView> self = weak.lock();
          if (self && self->delegate_ != nullptr) self->delegate_->mapViewDidFinishLoadingMap(*self);
        },
        this);
  }
  const CoordinateRegion shown = region();
  context.setLineWidth(1);
  const double lonStep = gridStep(shown.span.longitudeDelta);
  const double west = coordinateForMapPoint(MapPoint{shown_.x, 0}).longitude;
  // Longitudes run on past 180 rather than wrapping, and pointForMapPoint finds the right copy.
  // From west 170 with a span of 40 the step is 10, giving 170 to 210.
  for (double lon = std::ceil(west / lonStep) * lonStep; lon <= west + shown.span.longitudeDelta; lon += lonStep) {
    // The half point centres a line of width 1 on a single column instead of straddling two.
    const double x = std::round(pointForMapPoint(mapPointForCoordinate(Coordinate{0, lon})).x) + 0.5;
    // The remainder makes 360 count as the prime meridian too, and the tolerance absorbs error
    // from repeated addition.
    context.setStrokeColour(std::abs(std::remainder(lon, 360.0)) < 1e-9 ? Colour::grey(0.45, 1) : Colour::grey(0.75, 1));
    context.beginPath();
    context.moveToPoint(x, rect.minY());
    context.addLineToPoint(x, rect.maxY());
    context.strokePath();
  }
  const double latStep = gridStep(shown.span.latitudeDelta);
  const double south = shown.center.latitude - shown.span.latitudeDelta / 2;
  for (double lat = std::ceil(south / latStep) * latStep; lat <= south + shown.span.latitudeDelta; lat += latStep) {
    // Map y grows southward, so successive parallels climb the view, spaced wider towards the
    // poles.
    const double y = std::round(pointForMapPoint(mapPointForCoordinate(Coordinate{lat, 0})).y) + 0.5;
    context.setStrokeColour(std::abs(lat) < 1e-9 ? Colour::grey(0.45, 1) : Colour::grey(0.75, 1));
    context.beginPath();
    context.moveToPoint(rect.minX(), y);
    context.addLineToPoint(rect.maxX(), y);
    context.strokePath();
  }
}

}  // namespace ui
