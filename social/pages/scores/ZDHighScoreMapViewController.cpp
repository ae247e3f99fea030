// The "Near Me" page: scores as pins on a map, and the refresh button's rules.
#include "social/pages/scores/ZDHighScoreMapViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/pages/scores/ZDHighScoreAnnotation.h"
#include "social/pages/scores/ZDHighScoreAnnotationView.h"
#include "social/pages/scores/ZDMapDistance.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/scores/ZDLeaderboard_Sync.h"

namespace {

// Shows scores as map pins and decides when to offer a refresh for the area in view. doIndexAction
// sends a request, and loadAnnotationsFromHighScores replaces the pins, zooms if asked and records
// the loaded area's corners, centre and nearest border. Later map movements are compared with that
// record by determineIfResetShouldShow, but only while mReceivedScores is true. The refresh button
// records the present view and requests it again. The leaderboard has to be set before scores are
// requested, because the request needs its id and the player's pin is created with it.
constexpr double kZoomMargin = 0.001;
// A pin stands at the player's location when both coordinates agree this closely (degrees).
constexpr double kSamePlace = 1e-6;
// How far the centre may move, as a share of the nearer border's distance, before the view counts
// as moved away; and how much the half-diagonal may grow or shrink.
constexpr double kMovedShare = 0.9;
constexpr double kZoomFactor = 1.5;
// A refresh asks a little beyond the nearer border: 8 miles gives a radius of 10.
constexpr double kRefreshRadiusFactor = 1.25;

// The longitude difference the short way round, in [-180, 180].
double longitudeDifference(double from, double to) {
  // From 170 to -170 the plain difference is -340, and adding 360 gives 20, the short way over the
  // 180th meridian.
  double difference = std::fmod(to - from, 360.0);
  if (difference > 180) difference -= 360;
  if (difference < -180) difference += 360;
  return difference;
}

// A zoom's span for the largest difference from the centre.
double zoomSpan(double largestDifference) {
  // The largest difference lies on one side of the centre, so it is doubled and a margin added:
  // 0.5 gives 1.001. Zero, as with a single score at the centre, would leave almost no span, so
  // the default is used.
  return largestDifference == 0 ? ZDHighScoreMapViewController::kDefaultSpan : largestDifference * 2 + kZoomMargin;
}

// The longitude in [-180, 180], so that an area across the 180th meridian has its west corner east
// of its east corner.
double wrappedLongitude(double longitude) { return longitudeDifference(0, longitude); }

bool samePlace(ui::Coordinate a, ui::Coordinate b) {
  return std::abs(a.latitude - b.latitude) < kSamePlace && std::abs(a.longitude - b.longitude) < kSamePlace;
}

bool pointInFrame(ui::Point point, ui::Size size) {
  // The left and top edges count as outside, the right and bottom edges as inside.
  return point.x > 0 && point.y > 0 && point.x <= size.width && point.y <= size.height;
}

}  // namespace

ns::Ref<ZDHighScoreMapViewController> ZDHighScoreMapViewController::pageWithLayout(std::string layoutName) {
  return ns::Ref<ZDHighScoreMapViewController>::adopt(new ZDHighScoreMapViewController(std::move(layoutName)));
}

ZDHighScoreMapViewController::ZDHighScoreMapViewController(std::string layoutName)
    : ZDViewController(std::move(layoutName)) {}

ZDHighScoreMapViewController::~ZDHighScoreMapViewController() {
  // The map may outlive this page, so the pins and the delegate pointer are taken off it here.
  if (!mMapView) return;
  removePins();
  mMapView->setDelegate(nullptr);
}

void ZDHighScoreMapViewController::setLeaderboard(const std::string& leaderboardId) {
  mLeaderboardId = leaderboardId;
  mLeaderboardInfo = ZDLeaderboardService::getLeaderboardDetails(leaderboardId);
  // The player's pin starts without a score and is kept across loads;
  // loadAnnotationsFromHighScores gives it the player's score when one arrives.
  mAnnotationForUser = ns::make<ZDHighScoreAnnotation>(nullptr, mLeaderboardInfo);
}

void ZDHighScoreMapViewController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  mFindMeButton = ZDDefaultButton::greenButton(ui::Rect::make(0, 0, 100, 10));
  mFindMeButton->titleLabel().setFont(ui::Font::fontWithName("Helvetica-Bold", 13));
  mFindMeButton->setTitle("Find Me", ui::ControlState::Normal);
  // The button belongs to the page, so a strong reference in its action would keep both alive.
  ns::Weak<ZDHighScoreMapViewController> page(this);
  mFindMeButton->setTouchUpInsideAction([page] {
    if (auto shown = page.lock()) shown->findMe();
  });
  navigationItem().setRightBarButtonItem(ns::make<ui::BarButtonItem>(mFindMeButton));
  setTitle("Near Me");
  if (mMapView) mMapView->setDelegate(this);
  if (mRefreshButton) {
    showRefreshButton(false);
    // Moves the button into the map view, where it lies over the map. It is hidden first, since
    // there is no loaded area to refresh yet.
    mRefreshButton->removeFromSuperview();
    if (mMapView) mMapView->addSubview(mRefreshButton);
  }
  mLocationOfUser = ZuraDuzav::getUserLocation();
  mReceivedScores = false;
  mZoomToLocation = true;
}

// Sends no location, so the first score received becomes the centre for measuring the spread.
void ZDHighScoreMapViewController::getScores() { doIndexAction(std::nullopt, kAreaRadius, "location"); }

void ZDHighScoreMapViewController::findMe() {
  // Makes the next successful load zoom again; a refresh does not set this, so the user's view is
  // kept.
  mZoomToLocation = true;
  doIndexAction(mLocationOfUser, kAreaRadius, "location");
}

void ZDHighScoreMapViewController::doIndexAction(const std::optional<plat::Location>& location, int radius,
                                                 const std::string& userMapMode) {
  // Kept for the reply, which measures from this point how far the scores spread.
  mLocationOfCenter = location;
  showRefreshButton(false);
  showLoadingScreen();
  ZDHighScoreService::getHighScoresFromLocation(
      location, radius, 1, mLeaderboardId, userMapMode,
      ZDDelegate(this, &ZDHighScoreMapViewController::loadAnnotationsFromHighScores),
      ZDDelegate(this, &ZDHighScoreMapViewController::onLoadFailed));
  // Until the reply arrives, map movements are not compared with the area loaded before.
  mReceivedScores = false;
}

// The old pins stay, because they are removed only when a reply has come.
void ZDHighScoreMapViewController::onLoadFailed(const ns::Value&, const ns::Value&) { hideLoadingScreen(); }

void ZDHighScoreMapViewController::removePins() {
  // Clearing the list does not lose the player's pin, which mAnnotationForUser also holds.
  for (const ns::Ref<ZDHighScoreAnnotation>& pin : mAnnotations) mMapView->removeAnnotation(*pin);
  mAnnotations.clear();
}

void ZDHighScoreMapViewController::loadAnnotationsFromHighScores(const ns::Value& series, const ns::Value&) {
  if (!mMapView) return;
  removePins();
  std::vector<ns::Ref<ZDHighScore>> scores;
  if (ns::Ref<ZDPaginatedSeries> page = series.objectAs<ZDPaginatedSeries>()) {
    for (const ns::Ref<ns::Object>& object : page->objects()) {
      if (auto* score = dynamic_cast<ZDHighScore*>(object.get())) scores.emplace_back(score);
    }
  }
  const std::string playerId = ZuraDuzav::lastLoggedInUserId();
  double largestLatitude = 0;
  double largestLongitude = 0;
  for (const ns::Ref<ZDHighScore>& score : scores) {
    // Runs for the first score at most: after it the centre is set, and that score's own
    // difference is zero.
    if (!mLocationOfCenter) mLocationOfCenter = plat::Location(score->latitude(), score->longitude());
    // The player's score goes into the lasting pin, which the zoom and the refresh mode look at
    // later; other scores get new pins.
    if (score->user() && score->user()->resourceId() == playerId) {
      mAnnotationForUser->setScore(score, true);
      mAnnotations.push_back(mAnnotationForUser);
    } else {
      mAnnotations.push_back(ns::make<ZDHighScoreAnnotation>(score, mLeaderboardInfo));
    }
    if (mZoomToLocation) {
      largestLatitude = std::max(largestLatitude, std::abs(score->latitude() - mLocationOfCenter->latitude()));
      // Taken the short way round: a centre at 179 and a score at -179 are 2 degrees apart, not
      // 358.
      largestLongitude = std::max(
          largestLongitude, std::abs(longitudeDifference(mLocationOfCenter->longitude(), score->longitude())));
    }
  }
  mMapView->addAnnotations(std::vector<ns::Ref<ui::MapAnnotation>>(mAnnotations.begin(), mAnnotations.end()));
  if (mZoomToLocation && mAnnotationForUser) {
    mMapView->setRegion({mAnnotationForUser->coordinate(), {zoomSpan(largestLatitude), zoomSpan(largestLongitude)}},
                        true);
    // The zoom itself makes the map report region changes. This count lets
    // determineIfResetShouldShow pass over them, so the page's own zoom does not offer a refresh.
    mDontShowit = kZoomRegionChanges;
    mZoomToLocation = false;
  }
  // Comes after the zoom, so that the borders are read from the map once its new region was set.
  setBoundaryCoordinates();
  hideLoadingScreen();
  showRefreshButton(false);
  // Set last: region reports during the steps above are ignored, since the borders might still be
  // those of the previous area.
  mReceivedScores = true;
}

// Records the view as the loaded area and replaces the centre with the map's own. A centre at
// latitude 40, longitude 179 with spans 2 and 4 gives the corners (41, -179) and (39, 177), the
// east side being wrapped from 181.
void ZDHighScoreMapViewController::setBoundaryCoordinates() {
  const ui::CoordinateRegion region = mMapView->region();
  const ui::Coordinate centre = mMapView->centerCoordinate();
  mBoundaryCoordNE = {centre.latitude + region.span.latitudeDelta * 0.5,
                      wrappedLongitude(centre.longitude + region.span.longitudeDelta * 0.5)};
  mBoundaryCoordSW = {centre.latitude - region.span.latitudeDelta * 0.5,
                      wrappedLongitude(centre.longitude - region.span.longitudeDelta * 0.5)};
  mLocationOfCenter = zd_map_distance::location(centre);
  const plat::Location north(mBoundaryCoordNE.latitude, centre.longitude);
  const plat::Location east(centre.latitude, mBoundaryCoordNE.longitude);
  // The nearer of the north and east borders, in miles, is the measure for both the movement test
  // and the refresh radius.
  mSmallestBoarderDistance =
      std::min(zd_map_distance::miles(*mLocationOfCenter, north), zd_map_distance::miles(*mLocationOfCenter, east));
}

bool ZDHighScoreMapViewController::isNewCoordinateInsideView() const {
  const ui::Coordinate centre = mMapView->centerCoordinate();
  if (!(centre.latitude > mBoundaryCoordSW.latitude && centre.latitude < mBoundaryCoordNE.latitude)) return false;
  // West lies east of east when the area crosses the 180th meridian, and then one side is enough.
  // With west 177 and east -179, both 179.5 and -179.5 are inside, while 0 passes neither test.
  if (mBoundaryCoordSW.longitude > mBoundaryCoordNE.longitude) {
    return centre.longitude < mBoundaryCoordNE.longitude || centre.longitude > mBoundaryCoordSW.longitude;
  }
  return centre.longitude > mBoundaryCoordSW.longitude && centre.longitude < mBoundaryCoordNE.longitude;
}

void ZDHighScoreMapViewController::determineIfResetShouldShow() {
  const ui::CoordinateRegion region = mMapView->region();
  const plat::Location centre = zd_map_distance::location(mMapView->centerCoordinate());
  const plat::Location corner(centre.latitude() + region.span.latitudeDelta * 0.5,
                              centre.longitude() + region.span.longitudeDelta * 0.5);
  const double halfDiagonal = zd_map_distance::miles(centre, corner);
  // With no recorded centre the present one stands in, so the distance moved is zero.
  const plat::Location loadedCentre = mLocationOfCenter.value_or(centre);
  const double moved = zd_map_distance::miles(loadedCentre, centre);
  const double loadedHalfDiagonal = zd_map_distance::miles(loadedCentre, zd_map_distance::location(mBoundaryCoordNE));
  // A centre outside the loaded area is enough by itself. Inside it, movement and zoom count only
  // for views below kLargeViewMiles. With a border 10 miles away, moving more than 9 counts; with
  // a loaded half-diagonal of 15, so does one below 10 or above 22.5.
  const bool left = !isNewCoordinateInsideView() ||
                    (halfDiagonal < kLargeViewMiles &&
                     (moved > mSmallestBoarderDistance * kMovedShare || loadedHalfDiagonal > halfDiagonal * kZoomFactor ||
                      halfDiagonal > loadedHalfDiagonal * kZoomFactor));
  // While the count is at least 1 the button stays hidden and each call uses up one: a count of 2
  // hides it for two calls, and the third may show it.
  if (left && mDontShowit < 1) {
    showRefreshButton(true);
  } else {
    --mDontShowit;
    showRefreshButton(false);
  }
}

void ZDHighScoreMapViewController::showRefreshButton(bool shown) {
  if (!mRefreshButton) return;
  mRefreshButton->setEnabled(shown);
  mRefreshButton->setHidden(!shown);
}

void ZDHighScoreMapViewController::_clickedRefresh() {
  if (!mMapView) return;
  // Must come first, because the centre and radius sent below are read from what it records.
  setBoundaryCoordinates();
  const ui::Size size = mMapView->frame().size;
  const bool pinInView = mAnnotationForUser &&
                         pointInFrame(mMapView->convertCoordinateToPoint(mAnnotationForUser->coordinate(), mMapView.get()), size);
  bool playerInView = false;
  bool pinAtPlayer = false;
  // Without a known player location both flags stay false, so the mode can only be "score" or
  // "no".
  if (mLocationOfUser && mAnnotationForUser) {
    const ui::Coordinate player{mLocationOfUser->latitude(), mLocationOfUser->longitude()};
    playerInView = pointInFrame(mMapView->convertCoordinateToPoint(player, mMapView.get()), size);
    pinAtPlayer = samePlace(mAnnotationForUser->coordinate(), player);
  }
  // The order matters: a pin standing at the player's visible location also counts as in view, and
  // "location" takes precedence over "score".
  const char* mode = playerInView && pinAtPlayer ? "location" : pinInView ? "score" : "no";
  // Rounded to whole miles and at least 1: a border 0.3 miles away gives 0.375, which would round
  // to 0.
  const int radius = std::max(1, static_cast<int>(std::lround(mSmallestBoarderDistance * kRefreshRadiusFactor)));
  doIndexAction(mLocationOfCenter, radius, mode);
}

ns::Ref<ui::MapAnnotationView> ZDHighScoreMapViewController::getAnnotationView(ZDHighScoreAnnotation& annotation) {
  ns::Ref<ui::MapAnnotationView> reused =
      mMapView ? mMapView->dequeueReusableAnnotationViewWithIdentifier(ZDHighScoreAnnotationView::kReuseIdentifier)
               : nullptr;
  // A view taken from the map's queue may have served another pin, so it gets this annotation
  // before use. An empty queue or another view type leads to a new view.
  if (auto* view = dynamic_cast<ZDHighScoreAnnotationView*>(reused.get())) {
    view->setHighScoreAnnotation(ns::Ref<ZDHighScoreAnnotation>(&annotation));
    return reused;
  }
  return ns::make<ZDHighScoreAnnotationView>(ns::Ref<ZDHighScoreAnnotation>(&annotation),
                                             ZDHighScoreAnnotationView::kReuseIdentifier);
}

ns::Ref<ui::MapAnnotationView> ZDHighScoreMapViewController::mapViewViewForAnnotation(ui::MapView&,
                                                                                     ui::MapAnnotation& annotation) {
  auto* pin = dynamic_cast<ZDHighScoreAnnotation*>(&annotation);
  // An annotation that is not a score pin gets null, meaning this page has no view of its own for
  // it.
  return pin != nullptr ? getAnnotationView(*pin) : nullptr;
}

void ZDHighScoreMapViewController::mapViewAnnotationViewCalloutAccessoryControlTapped(ui::MapView&,
                                                                                     ui::MapAnnotationView& view,
                                                                                     ui::Control& control) {
  if (dynamic_cast<ui::Button*>(&control) == nullptr) return;
  auto* pin = dynamic_cast<ZDHighScoreAnnotation*>(view.annotation());
  // The player's pin can exist without a score, and then a tap opens nothing.
  if (pin != nullptr && pin->highScore() != nullptr) ZDProfileController::showProfileForUser(pin->highScore()->user());
}

void ZDHighScoreMapViewController::mapViewDidFinishLoadingMap(ui::MapView&) {
  // Finishing a map load and changing the region lead to the same check, so either can show the
  // button or use up one of the calls being passed over.
  if (mReceivedScores) determineIfResetShouldShow();
}

void ZDHighScoreMapViewController::mapViewRegionDidChangeAnimated(ui::MapView&, bool) {
  if (mReceivedScores) determineIfResetShouldShow();
}
