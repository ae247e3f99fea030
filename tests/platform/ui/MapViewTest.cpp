// Maps: the Web-Mercator conversion both ways, the region calls of setting, panning and zooming,
// annotation views placed and reused by identifier, callouts whose accessory taps reach the delegate,
// the finished-loading call, and a golden of the drawn grid with pins and a callout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/controls/Button.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/map/MapView.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Checks a map view's arithmetic and its dealings with annotations and a delegate. Pins hold a
// fixed coordinate and title; the map asks the delegate for their views, and the delegate hands
// back a reused view where it can. Region changes, accessory taps and loading are written to the
// delegate's event list, which tests clear before the step they look at. Touches are given in
// window coordinates, while the map lies 80 points down, so a map point and its window point
// differ by 80 in y.
class Pin final : public ui::MapAnnotation {
 public:
  Pin(double latitude, double longitude, std::string name) : where_{latitude, longitude}, name_(std::move(name)) {}
  ui::Coordinate coordinate() const override { return where_; }
  std::string title() const override { return name_; }
  std::string subtitle() const override { return "1200 points"; }

 private:
  ~Pin() override = default;
  ui::Coordinate where_;
  std::string name_;
};

class MapJournal final : public ui::MapViewDelegate {
 public:
  // Asks the map for a spare view first and makes one only when there is none, so viewsMade counts
  // real creations. A reused view is returned without being given its new annotation here; the
  // reuse test expects the map to have done that.
  ns::Ref<ui::MapAnnotationView> mapViewViewForAnnotation(ui::MapView& map, ui::MapAnnotation& annotation) override {
    ns::Ref<ui::MapAnnotationView> view = map.dequeueReusableAnnotationViewWithIdentifier("score");
    if (!view) {
      view = ns::make<ui::MapAnnotationView>(ns::Ref<ui::MapAnnotation>(&annotation), "score");
      view->setCanShowCallout(true);
      view->setRightCalloutAccessoryView(ns::make<ui::Button>(">", ui::Rect::make(0, 0, 29, 31)));
      ++viewsMade;
    }
    return view;
  }
  void mapViewRegionWillChangeAnimated(ui::MapView&, bool animated) override {
    // The flag goes into the text, so one comparison checks the order of the calls and whether
    // they were animated.
    events.push_back(animated ? "will (animated)" : "will");
  }
  void mapViewRegionDidChangeAnimated(ui::MapView&, bool animated) override {
    events.push_back(animated ? "did (animated)" : "did");
  }
  void mapViewDidFinishLoadingMap(ui::MapView&) override { events.push_back("loaded"); }
  void mapViewAnnotationViewCalloutAccessoryControlTapped(ui::MapView&, ui::MapAnnotationView& view,
                                                          ui::Control&) override {
    // The title is read at the tap, so it names the annotation the view stands for at that moment.
    events.push_back("accessory " + view.annotation()->title());
  }
  std::vector<std::string> events;
  int viewsMade = 0;
};

class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    map_ = ns::make<ui::MapView>(ui::Rect::make(0, 80, 320, 320));
    map_->setDelegate(&journal_);
    window_->addSubview(map_);
    // One degree of longitude across 320 points makes 320 points per degree, the scale behind most
    // positions tested below.
    map_->setRegion(ui::CoordinateRegion{{51.5, -0.12}, {1, 1}}, false);
    // Drops whatever setting the first region reported, so tests start from an empty list.
    journal_.events.clear();
  }

  ui_test::VirtualClock clock_;
  // Declared before window_ and map_, and so destroyed after them: the map was given a plain
  // pointer to this delegate.
  MapJournal journal_;
  ns::Ref<ui::Window> window_;
  ns::Ref<ui::MapView> map_;
};

TEST(MapGeometryTest, WebMercatorPlacesKnownCoordinates) {
  struct Case {
    ui::Coordinate coordinate;
    double x, y;
  };
  // x is (longitude + 180) / 360 and y runs from 0 in the north to 1 in the south. For 45 north,
  // 90 east: x = 270 / 360 = 0.75, and y = (1 - 0.8814 / 3.1416) / 2, about 0.36, as asinh(tan
  // 45°) is 0.8814.
  const Case cases[] = {
      {{0, 0}, 0.5, 0.5},
      {{0, -180}, 0, 0.5},
      {{45, 90}, 0.75, (1 - std::asinh(1) / M_PI) / 2},
      {{ui::kMercatorMaximumLatitude, 0}, 0.5, 0},
      {{-ui::kMercatorMaximumLatitude, 0}, 0.5, 1},
      {{89.9, 0}, 0.5, 0},  // beyond the projection's edge: clamped
  };
  for (const Case& c : cases) {
    const ui::MapPoint point = ui::mapPointForCoordinate(c.coordinate);
    EXPECT_NEAR(point.x, c.x, 1e-9) << c.coordinate.latitude << "," << c.coordinate.longitude;
    EXPECT_NEAR(point.y, c.y, 1e-8) << c.coordinate.latitude << "," << c.coordinate.longitude;
  }
  // An x of 1.25 is a quarter into the next turn of the world: 0.25 * 360 - 180 = -90. For y =
  // 0.25 the latitude is atan(sinh(pi / 2)), about 66.51 degrees.
  const ui::Coordinate back = ui::coordinateForMapPoint(ui::MapPoint{1.25, 0.25});
  EXPECT_NEAR(back.longitude, -90, 1e-9) << "wrapped round";
  EXPECT_NEAR(back.latitude, 66.51326044, 1e-6);
}

TEST_F(MapViewTest, CoordinatesBecomePointsAndBack) {
  const ui::Point centre = map_->convertCoordinateToPoint(ui::Coordinate{51.5, -0.12}, map_.get());
  EXPECT_NEAR(centre.x, 160, 1e-9);
  EXPECT_NEAR(centre.y, 160, 1e-9);
  // 0.38 lies half a degree east of -0.12, so x = 160 + 0.5 * 320 = 320. nullptr asks for window
  // coordinates, which makes y 160 + 80 = 240.
  const ui::Point east = map_->convertCoordinateToPoint(ui::Coordinate{51.5, 0.38}, nullptr);
  EXPECT_NEAR(east.x, 320, 1e-6) << "half a span east is the right edge";
  EXPECT_NEAR(east.y, 240, 1e-9) << "window coordinates";
  const ui::Point north = map_->convertCoordinateToPoint(ui::Coordinate{52.0, -0.12}, map_.get());
  EXPECT_NEAR(north.y, 0, 1) << "near the top edge (Mercator stretches the north half a little more)";
  EXPECT_LT(north.y, 0);
  // The last point lies outside the map, so the conversion must not clamp to the visible area.
  for (const ui::Point point : {ui::Point{0, 0}, ui::Point{17, 301}, ui::Point{320, 320}, ui::Point{-40, 500}}) {
    const ui::Coordinate coordinate = map_->convertPointToCoordinate(point, map_.get());
    const ui::Point again = map_->convertCoordinateToPoint(coordinate, map_.get());
    EXPECT_NEAR(again.x, point.x, 1e-6);
    EXPECT_NEAR(again.y, point.y, 1e-6);
  }
  const ui::CoordinateRegion region = map_->region();
  EXPECT_NEAR(region.center.latitude, 51.5, 1e-9);
  EXPECT_NEAR(region.center.longitude, -0.12, 1e-9);
  // Longitude is linear in x and comes back almost exactly; the latitude span passes through the
  // projection, hence the wider tolerance.
  EXPECT_NEAR(region.span.latitudeDelta, 1, 1e-3);
  EXPECT_NEAR(region.span.longitudeDelta, 1, 1e-9);
}

TEST_F(MapViewTest, SettingPanningAndZoomingTellTheDelegate) {
  map_->setRegion(ui::CoordinateRegion{{48.85, 2.35}, {0.5, 0.5}}, true);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"will (animated)", "did (animated)"}));

  journal_.events.clear();
  ui::TestDriver driver(*window_);
  // The finger moves 80 points left at 0.5 degrees per 320 points, so the centre goes 0.125
  // degrees east, from 2.35 to 2.475. It stays at one height, so the latitude does not change.
  driver.drag(ui::Point{200, 240}, ui::Point{120, 240});
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"will", "did"}));
  EXPECT_NEAR(map_->centerCoordinate().longitude, 2.35 + 0.5 * 80 / 320, 1e-9) << "dragged left: the map goes east";
  EXPECT_NEAR(map_->centerCoordinate().latitude, 48.85, 1e-9);

  journal_.events.clear();
  // Read before the taps, since the zoom changes what this point stands for. Map point (80, 160)
  // is window point (80, 240), where both taps land.
  const ui::Coordinate tapped = map_->convertPointToCoordinate(ui::Point{80, 160}, map_.get());
  driver.tap(ui::Point{80, 240});
  // The taps come a tenth of a second apart, close enough to count as a double tap. It halves the
  // span from 0.5 to 0.25 and centres the map on the tapped coordinate.
  clock_.advance(0.1);
  driver.tap(ui::Point{80, 240});
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"will (animated)", "did (animated)"})) << "a double tap zooms in";
  EXPECT_NEAR(map_->region().span.longitudeDelta, 0.25, 1e-9);
  EXPECT_NEAR(map_->centerCoordinate().longitude, tapped.longitude, 1e-9);
  EXPECT_NEAR(map_->centerCoordinate().latitude, tapped.latitude, 1e-9);
}

TEST_F(MapViewTest, AnnotationViewsComeAndGoWithTheRegionAndAreReused) {
  auto london = ns::make<Pin>(51.5, -0.12, "London");
  auto reading = ns::make<Pin>(51.45, -0.75, "Reading");
  auto oxford = ns::make<Pin>(51.75, -1.26, "Oxford");
  // With 320 points per degree around -0.12, London lies at x = 160, Reading at 160 - 0.63 * 320 =
  // -41.6, just off the edge, and Oxford at 160 - 1.14 * 320 = -204.8. Two views are therefore
  // made for three annotations.
  map_->addAnnotations({london, reading, oxford});
  EXPECT_EQ(map_->annotations().size(), 3u);
  ui::MapAnnotationView* shown = map_->viewForAnnotation(*london);
  ASSERT_NE(shown, nullptr);
  EXPECT_NEAR(shown->center().x, 160, 1e-9);
  EXPECT_NEAR(shown->center().y, 160, 1e-9);
  EXPECT_NE(map_->viewForAnnotation(*reading), nullptr) << "within the margin";
  EXPECT_EQ(map_->viewForAnnotation(*oxford), nullptr) << "out of view";
  EXPECT_EQ(journal_.viewsMade, 2);

  // The new centre puts London at x = 505.6 and Oxford at 140.8. London's view has to be given
  // back before Oxford's is asked for, or a third view would be made.
  map_->setCenterCoordinate(ui::Coordinate{51.6, -1.2}, false);
  EXPECT_EQ(map_->viewForAnnotation(*london), nullptr);
  ui::MapAnnotationView* oxfordView = map_->viewForAnnotation(*oxford);
  ASSERT_NE(oxfordView, nullptr);
  EXPECT_EQ(oxfordView, shown) << "London's view, reused for Oxford";
  EXPECT_EQ(oxfordView->annotation(), oxford.get());
  EXPECT_EQ(journal_.viewsMade, 2);

  map_->removeAnnotation(*oxford);
  EXPECT_EQ(map_->viewForAnnotation(*oxford), nullptr);
  EXPECT_EQ(oxfordView->superview(), nullptr);
  EXPECT_EQ(map_->annotations().size(), 2u);
}

TEST_F(MapViewTest, ATapShowsTheCalloutWhoseAccessoryReportsItsTaps) {
  auto london = ns::make<Pin>(51.5, -0.12, "London");
  map_->addAnnotation(london);
  ui::TestDriver driver(*window_);
  driver.tapView(*map_->viewForAnnotation(*london));
  EXPECT_EQ(map_->selectedAnnotation(), london.get());
  ASSERT_NE(map_->calloutView(), nullptr);
  EXPECT_NE(driver.findWithText("London"), nullptr);
  EXPECT_NE(driver.findWithText("1200 points"), nullptr);
  EXPECT_LT(map_->calloutView()->frame().maxY(), map_->viewForAnnotation(*london)->frame().minY()) << "above the pin";

  // The accessory belongs to the annotation view, not to the callout, so the same pointer is
  // tapped again after the callout has closed and reopened.
  ui::View* accessory = map_->viewForAnnotation(*london)->rightCalloutAccessoryView();
  driver.tapView(*accessory);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"accessory London"}));
  driver.tapView(*map_->calloutView());
  EXPECT_EQ(map_->selectedAnnotation(), london.get()) << "a tap on the callout keeps it";

  // This is (20, 300) on the map, well away from the pin at (160, 160), so the tap deselects.
  driver.tap(ui::Point{20, 380});
  EXPECT_EQ(map_->selectedAnnotation(), nullptr);
  EXPECT_EQ(map_->calloutView(), nullptr);
  map_->selectAnnotation(*london, false);
  driver.tapView(*accessory);
  EXPECT_EQ(journal_.events.size(), 2u) << "one report per tap, however often the callout opened";
}

TEST_F(MapViewTest, TheMapIsDrawnAsAGridAndReportsItsLoadingOnce) {
  // Two degrees across 320 points put London at about x = 221 and Oxford at about 38, so both pins
  // are in the picture.
  map_->setRegion(ui::CoordinateRegion{{51.5, -0.5}, {2, 2}}, false);
  map_->addAnnotations({ns::make<Pin>(51.5, -0.12, "London"), ns::make<Pin>(51.75, -1.26, "Oxford")});
  map_->selectAnnotation(*map_->annotations()[0], false);
  journal_.events.clear();
  // Taken out of the window and moved to the origin, the map is drawn on its own.
  map_->removeFromSuperview();
  map_->setFrame(ui::Rect::make(0, 0, 320, 320));
  ui_test::expectGolden(*map_, "map_grid");
  // Draws the map a second time before the clock moves. A report per drawing would leave two
  // "loaded" entries below instead of one.
  ui::Compositor again(320, 320, 1.0);
  again.compose(map_.get());
  EXPECT_TRUE(journal_.events.empty()) << "on the next turn";
  clock_.advance(0.01);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"loaded"}));
}

}  // namespace
