// The view of a pin of the scores map.
#include "social/pages/scores/ZDHighScoreAnnotationView.h"

#include "platform/ui/controls/Button.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/pages/scores/ZDHighScoreAnnotation.h"
#include "social/services/scores/ZDHighScore.h"

namespace {

// A picture of the pin's scorer (the other-player default without a score or user).
ns::Ref<ZDImageView> scorerPicture(const ZDHighScoreAnnotation& annotation, ui::Point origin) {
  constexpr double side = ZDHighScoreAnnotationView::kPictureSide;
  auto picture = ns::make<ZDImageView>(ui::Rect::make(origin.x, origin.y, side, side));
  picture->setShouldScaleImageToFillRect(true);
  ZDHighScore* score = annotation.highScore();
  // Both a missing score and a missing user end up as null, which selects the default picture.
  picture->useProfilePictureFromUser(score != nullptr ? score->user().get() : nullptr);
  return picture;
}

}  // namespace

ZDHighScoreAnnotationView::ZDHighScoreAnnotationView(ns::Ref<ZDHighScoreAnnotation> annotation,
                                                     std::string reuseIdentifier)
    : ui::MapAnnotationView(annotation, std::move(reuseIdentifier)) {
  setUserInteractionEnabled(true);
  setCanShowCallout(true);
  setImage(ZDImageLoader::loadImage("ZDBlankIcon.png"));
  // The base class already has the pin, but this call adds the pictures and the badge. It takes
  // the reference by move, so the parameter is empty afterwards.
  setHighScoreAnnotation(std::move(annotation));
  setRightCalloutAccessoryView(ui::Button::detailDisclosureButton());
}

void ZDHighScoreAnnotationView::setHighScoreAnnotation(ns::Ref<ZDHighScoreAnnotation> annotation) {
  // A null pin leaves the view showing what it showed before.
  if (!annotation) return;
  setAnnotation(annotation);
  // The callout and the map each need their own picture, because a view can sit in only one parent
  // at a time.
  mProfilePictureView = scorerPicture(*annotation, {0, 0});
  setLeftCalloutAccessoryView(mProfilePictureView);
  // A reused view still holds the previous scorer's picture, which would otherwise stay beneath
  // the new one.
  if (mMapImageView) mMapImageView->removeFromSuperview();
  // Half the side is 15, so with a centre offset of 0, 0 the picture starts at -15, -15 and ends
  // at 15, 15, centred on the point.
  const double half = kPictureSide / 2;
  mMapImageView = scorerPicture(*annotation, {centerOffset().x - half, centerOffset().y - half});
  addSubview(mMapImageView);
  // Added after the picture so that it is drawn on top. The badge belongs to the pin, and the view
  // shares it.
  addSubview(ns::Ref<ui::View>(&annotation->rankBadge()));
}
