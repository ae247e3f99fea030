// ZDHighScoreMapViewController: the "Near Me" page (page "Mapping"): one board's scores as pins
// on a map around a place, the player's own pin red and the others green. It loads the scores
// within a radius of a centre; when the player pans or zooms far enough from the area loaded, a
// refresh button loads the area in view. "Find Me" loads and zooms around the player's location.
//
//   asking (receivedScores false: region changes ignored)
//     --scores placed (zoomed when zoomToLocation; boundary recorded)--> shown
//     --failure--> the loading screen goes; the page waits for Find Me
//   shown --region change (determineIfResetShouldShow)--> refresh button shown or hidden
//   shown --refresh | Find Me--> asking
//
// After a zoom the next kZoomRegionChanges region changes keep the refresh button hidden (those
// the zoom causes). Distances are great-circle miles. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/plat/input/Location.h"
#include "platform/ui/map/MapView.h"
#include "social/dashboard/controls/ZDDefaultButton.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDHighScoreAnnotation;
class ZDLeaderboard_Sync;

class ZDHighScoreMapViewController final : public ZDViewController,
                                           public ZDCallbackable,
                                           public ui::MapViewDelegate {
 public:
  static constexpr int kAreaRadius = 100;
  static constexpr int kZoomRegionChanges = 3;
  // Spans of a zoom that has no other pin than the centre's.
  static constexpr double kDefaultSpan = 0.5;
  // At this half-diagonal (miles) and beyond only leaving the loaded bounds shows the refresh button.
  static constexpr double kLargeViewMiles = 1000;

  // A page whose view comes from the named layout (the map and the refresh button).
  static ns::Ref<ZDHighScoreMapViewController> pageWithLayout(std::string layoutName);

  // The board: its id, its local record and a new pin of the player's own without a score.
  void setLeaderboard(const std::string& leaderboardId);
  // Scores around the server's choice of centre (radius 100, mode "location").
  void getScores();
  // The Find Me button: scores around the player's location, then a zoom on them.
  void findMe();
  // The refresh button: scores of the area in view; mode by where the player's pin and location lie.
  void _clickedRefresh();
  // Asks for the scores within `radius` miles of the location (none: the server's choice).
  void doIndexAction(const std::optional<plat::Location>& location, int radius, const std::string& userMapMode);
  // The scores' reply (a series of ZDHighScore): the pins, a zoom when asked for, the boundary.
  void loadAnnotationsFromHighScores(const ns::Value& series, const ns::Value& unused);
  void onLoadFailed(const ns::Value& failure, const ns::Value& unused);

  ns::Ref<ui::MapAnnotationView> getAnnotationView(ZDHighScoreAnnotation& annotation);

  // Map delegate.
  ns::Ref<ui::MapAnnotationView> mapViewViewForAnnotation(ui::MapView& map, ui::MapAnnotation& annotation) override;
  void mapViewAnnotationViewCalloutAccessoryControlTapped(ui::MapView& map, ui::MapAnnotationView& view,
                                                          ui::Control& control) override;
  void mapViewDidFinishLoadingMap(ui::MapView& map) override;
  void mapViewRegionDidChangeAnimated(ui::MapView& map, bool animated) override;

  bool canReceiveCallbacksNow() override { return true; }

  // Outlets of the layout.
  void setMapView(ns::Ref<ui::MapView> map) { mMapView = std::move(map); }
  void setRefreshButton(ns::Ref<ZDDefaultButton> button) { mRefreshButton = std::move(button); }

  ui::MapView* mapView() const { return mMapView.get(); }
  ZDDefaultButton* refreshButton() const { return mRefreshButton.get(); }
  ZDDefaultButton* findMeButton() const { return mFindMeButton.get(); }
  const std::string& leaderboardId() const { return mLeaderboardId; }
  ZDHighScoreAnnotation* annotationForUser() const { return mAnnotationForUser.get(); }
  const std::vector<ns::Ref<ZDHighScoreAnnotation>>& annotations() const { return mAnnotations; }
  int dontShowit() const { return mDontShowit; }
  bool receivedScores() const { return mReceivedScores; }
  double smallestBoarderDistance() const { return mSmallestBoarderDistance; }

 protected:
  void viewDidLoad() override;

 private:
  explicit ZDHighScoreMapViewController(std::string layoutName);
  ~ZDHighScoreMapViewController() override;

  // The area in view becomes the loaded one: its corners, its centre and its nearer border.
  void setBoundaryCoordinates();
  // Whether the map's centre lies inside the loaded corners (across the 180th meridian too).
  bool isNewCoordinateInsideView() const;
  void determineIfResetShouldShow();
  void showRefreshButton(bool shown);
  void removePins();

  ns::Ref<ui::MapView> mMapView;
  ns::Ref<ZDDefaultButton> mRefreshButton;
  ns::Ref<ZDDefaultButton> mFindMeButton;
  std::string mLeaderboardId;
  ns::Ref<ZDLeaderboard_Sync> mLeaderboardInfo;
  ns::Ref<ZDHighScoreAnnotation> mAnnotationForUser;
  std::vector<ns::Ref<ZDHighScoreAnnotation>> mAnnotations;
  std::optional<plat::Location> mLocationOfUser;
  std::optional<plat::Location> mLocationOfCenter;
  ui::Coordinate mBoundaryCoordNE;
  ui::Coordinate mBoundaryCoordSW;
  double mSmallestBoarderDistance = 0;
  int mDontShowit = 0;
  bool mReceivedScores = false;
  bool mZoomToLocation = false;
};
