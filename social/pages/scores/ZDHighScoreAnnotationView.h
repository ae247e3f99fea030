// ZDHighScoreAnnotationView: the view of one pin of the scores map: the blank pin image, the
// scorer's picture centred on the pin's point with the pin's rank badge over it, and a callout with
// the picture at its left and a detail-disclosure button at its right (the page opens the scorer's
// profile on it). The map reuses it under kReuseIdentifier. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/map/MapAnnotationView.h"
#include "social/dashboard/images/ZDImageView.h"

class ZDHighScoreAnnotation;

class ZDHighScoreAnnotationView final : public ui::MapAnnotationView {
 public:
  static constexpr const char* kReuseIdentifier = "HighScoreAnnotationView";
  static constexpr double kPictureSide = 30;

  ZDHighScoreAnnotationView(ns::Ref<ZDHighScoreAnnotation> annotation, std::string reuseIdentifier);

  // Shows the pin: new pictures of its scorer and its badge.
  void setHighScoreAnnotation(ns::Ref<ZDHighScoreAnnotation> annotation);

  ZDImageView* profilePictureView() const { return mProfilePictureView.get(); }
  ZDImageView* mapImageView() const { return mMapImageView.get(); }

 private:
  ~ZDHighScoreAnnotationView() override = default;

  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ZDImageView> mMapImageView;
};
