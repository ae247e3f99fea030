// The player's banner strip.
#include "social/dashboard/banners/ZDPlayerBannerCell.h"

#include <cmath>
#include <string>

#include "platform/ui/text/TextDrawing.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDCaptionedValue.h"

namespace {

// Builds the strip's views in code from the current user and positions them by measuring their
// texts. A resource change clears the old views, builds new ones and lays them out at once; each
// later layout only moves them. Null members carry state: without a user just the background
// exists, and the online label exists just for another player who is online. The picture frame
// lives outside the cell, so clearing, layout and a change of superview each have to remove it
// explicitly.
struct Metrics {
  // All in points. nameLift and playingDrop are both added to a y measured from the strip's
  // middle, so a positive nameLift moves the name down.
  double pictureInset, pictureSide, pointsFont, nameFont, playingFont, onlineTop, nameLift, playingDrop,
      separatorOffset;
};

const Metrics& metrics() {
  // The name sits 2 points higher than the figure of 4 would put it: with 4 its line and the
  // now-playing line below overlapped by 2 points.
  static const Metrics phone{3, 36, 10, 15, 12, 18, 2, 2, 28};
  // Here the name ends at 3 above the middle and the now-playing line starts at 2 above it, a gap
  // of 1 point.
  static const Metrics large{6, 50, 12, 17, 14, 20, -3, -2, 38};
  return ZuraDuzav::isLargeScreen() ? large : phone;
}

ns::Ref<ui::Image> image(const char* name) { return ZDImageLoader::loadImage(name); }

// Null when the picture is missing; the image view is then made without a picture.
ns::Ref<ui::Image> stretchedImage(const char* name, int left, int top) {
  ns::Ref<ui::Image> plain = image(name);
  return plain ? plain->stretchableImage(left, top) : nullptr;
}

ns::Ref<ui::Label> shadowedLabel(std::string text, ui::Font font, ui::Colour colour) {
  auto label = ns::make<ui::Label>();
  label->setText(std::move(text));
  label->setFont(font);
  label->setTextColour(colour);
  label->setShadowColour(ui::Colour::black());
  label->setShadowOffset(ui::Size{0, -1});
  label->setBackgroundColour(ui::Colour::clear());
  return label;
}

ui::Size textSize(const ui::Label& label) { return ui::sizeWithFont(label.text(), label.font()); }

}  // namespace

// Resets the cell to no views, so that buildForUser can add its own without duplicates.
void ZDPlayerBannerCell::clear() {
  // The frame is not in the content view, so the loop below would not reach it.
  removePictureFrame();
  // Loops over a copy, because each removal changes the content view's own list.
  for (ns::Ref<ui::View> view : std::vector<ns::Ref<ui::View>>(contentView().subviews()))
    view->removeFromSuperview();
  mBgView = mSeparatorView = mRivezPtsView = nullptr;
  mProfileView = nullptr;
  // The online label must become null here: buildForUser sets it for online players only, and
  // layoutSubviews takes a non-null one as a sign to shift the now-playing line.
  mRivezPtsLabel = mPlayerNameLabel = mOnlineStatusLabel = mNowPlayingLabel = nullptr;
}

void ZDPlayerBannerCell::onResourceChanged(ns::Object* resource) {
  clear();
  // A null resource or one of another class gives a null user, and so the offline strip.
  mUser = ns::Ref<ZDUser>(dynamic_cast<ZDUser*>(resource));
  if (mUser) {
    buildForUser(*mUser);
  } else {
    mBgView = ns::make<ui::ImageView>(image("ZDNowPlayingBannerOffline.png"));
    contentView().addSubview(mBgView);
  }
  layoutSubviews();
}

// Expects an empty content view. The order of the addSubview calls is the stacking order, with the
// background at the bottom.
void ZDPlayerBannerCell::buildForUser(const ZDUser& user) {
  const Metrics& m = metrics();
  ui::View& content = contentView();
  mBgView = ns::make<ui::ImageView>(stretchedImage("ZDPlayerBanner.png", 10, 21));
  content.addSubview(mBgView);
  mRivezPtsView = ns::make<ui::ImageView>(image("ZDRivezPointsWhite.png"));
  mRivezPtsView->setContentMode(ui::ContentMode::Left);
  content.addSubview(mRivezPtsView);
  mSeparatorView = ns::make<ui::ImageView>(stretchedImage("ZDPlayerRivezPts.png", 0, 1));
  content.addSubview(mSeparatorView);
  mProfileView = ns::make<ZDImageView>();
  mProfileView->useProfilePictureFromUser(&user);
  // The picture's action would keep the cell alive through a strong reference, while the cell
  // holds the picture: a cycle that neither would leave.
  ns::Weak<ZDPlayerBannerCell> weak(this);
  mProfileView->addAction(
      [weak](ui::Control&, unsigned) {
        if (ns::Ref<ZDPlayerBannerCell> cell = weak.lock()) cell->profilePictureTouched();
      },
      ui::kControlEventTouchUpInside);
  content.addSubview(mProfileView);

  mRivezPtsLabel = ns::make<ui::Label>();
  mRivezPtsLabel->setText(std::to_string(user.gamerScore()));
  mRivezPtsLabel->setFont(ui::Font::boldSystemFont(m.pointsFont));
  mRivezPtsLabel->setTextColour(ui::Colour::white());
  mRivezPtsLabel->setBackgroundColour(ui::Colour::clear());
  mRivezPtsLabel->setTextAlignment(ui::TextAlignment::Left);
  content.addSubview(mRivezPtsLabel);
  mPlayerNameLabel = shadowedLabel(user.name(), ui::Font::boldSystemFont(m.nameFont), ui::Colour::white());
  content.addSubview(mPlayerNameLabel);

  const std::string& game = user.lastPlayedGameName();
  std::string playing;
  // Tested before online(), so the local player gets no online label even when online() is true.
  if (user.isLocalUser()) {
    playing = ZDCaptionedValue("Playing", game);
  } else if (user.online()) {
    playing = ZDCaptionedValue("playing", game);
    mOnlineStatusLabel = shadowedLabel(kOnlineText, ui::Font::boldSystemFont(m.playingFont),
                                       ui::Colour{90 / 255.0, 180 / 255.0, 90 / 255.0, 1});
    content.addSubview(mOnlineStatusLabel);
  } else {
    playing = ZDCaptionedValue("Last played", game);
  }
  mNowPlayingLabel =
      shadowedLabel(std::move(playing), ui::Font::fontWithName("Helvetica-BoldOblique", m.playingFont),
                    ui::Colour::grey(0.8, 1));
  content.addSubview(mNowPlayingLabel);
}

// Works inwards from both ends: the score, separator and icon from the right edge, the picture,
// name and now-playing line from the left.
void ZDPlayerBannerCell::layoutSubviews() {
  ZDBannerCell::layoutSubviews();
  const Metrics& m = metrics();
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  if (mBgView) {
    mBgView->setFrame(ui::Rect::make(0, 0, width, height));
    mBgView->setContentMode(ui::ContentMode::ScaleToFill);
  }
  // The views below are used without null checks; they exist exactly when there is a user.
  if (!mUser) return;
  // The label is left-aligned, so the extra 15 points stay free at the right edge. In a strip 320
  // wide with a number 40 wide, the label takes 55 and starts at 265; on a phone the separator
  // then starts at 320 - (55 + 28) = 237.
  const double pointsWidth = textSize(*mRivezPtsLabel).width + 15;
  mRivezPtsLabel->setFrame(ui::Rect::make(width - pointsWidth, 0, pointsWidth, height));
  mProfileView->setFrame(ui::Rect::make(m.pictureInset, m.pictureInset, m.pictureSide, m.pictureSide));
  mProfileView->setContentMode(ui::ContentMode::ScaleToFill);
  mProfileView->setShouldScaleImageToFillRect(true);
  mProfileView->setUnframed(true);

  // Must follow the picture's setFrame, since the frame is centred on it.
  placePictureFrame();
  // The right edge of the frame in the cell's coordinates. The frame view's own origin is in the
  // outer view's coordinates, so only its size is used and the origin is worked out again with the
  // same rounding. On a phone the picture's centre is 3 + 18 = 21; a frame 44 wide runs from -1 to
  // 43. Without a frame this stays 0.
  double frameRight = 0;
  if (mFrameView) {
    const ui::Size side = mFrameView->frame().size;
    const ui::Point centre = mProfileView->center();
    frameRight = std::round(centre.x - side.width / 2) + side.width;
  }
  if (mOnlineStatusLabel) {
    // Centres the 14-point label in the space below onlineTop: on a phone with a strip 46 high, y
    // is 18 + (46 - 18 - 14) / 2 = 25.
    mOnlineStatusLabel->setFrame(
        ui::Rect::make(frameRight + 8, m.onlineTop + (height - m.onlineTop - 14) / 2, 55, 14));
  }
  const ui::Size nameSize = textSize(*mPlayerNameLabel);
  mPlayerNameLabel->setFrame(ui::Rect{{frameRight + 9, height / 2 - nameSize.height + m.nameLift}, nameSize});
  // With the online label the line starts at frameRight + 8 + 55 + 4; otherwise it lines up with
  // the name.
  const double playingX =
      mOnlineStatusLabel ? mOnlineStatusLabel->frame().maxX() + 4 : mPlayerNameLabel->frame().origin.x;
  mNowPlayingLabel->setFrame(ui::Rect{{playingX, height / 2 + m.playingDrop}, textSize(*mNowPlayingLabel)});
  const double separatorWidth = mSeparatorView->image() ? mSeparatorView->image()->size().width : 0;
  mSeparatorView->setFrame(
      ui::Rect::make(width - (pointsWidth + m.separatorOffset), 0, separatorWidth, height));
  mSeparatorView->setContentMode(ui::ContentMode::ScaleToFill);
  // The icon view starts 19 points left of the number label and runs on beneath it; its Left
  // content mode keeps the icon at that edge, beside the number.
  const double iconWidth = pointsWidth + 19;
  mRivezPtsView->setFrame(ui::Rect::make(width - iconWidth, 0, iconWidth, height));
  contentView().bringSubviewToFront(mRivezPtsLabel.get());
}

// Makes a new frame view at each call. Does nothing more while the cell has no view two levels up
// or the picture is missing.
void ZDPlayerBannerCell::placePictureFrame() {
  removePictureFrame();
  ui::View* holder = superview() != nullptr ? superview()->superview() : nullptr;
  if (holder == nullptr) return;
  ns::Ref<ui::Image> picture =
      image(ZuraDuzav::isLargeScreen() ? "ZDPlayerFrameIPad.png" : "ZDPlayerFrame.png");
  if (!picture) return;
  mFrameView = ns::make<ui::ImageView>(picture);
  const ui::Size side = picture->size();
  // The centre is in the content view's coordinates and the frame goes into another view, so it
  // has to be converted.
  const ui::Point centre = mProfileView->superview()->convertPointToView(mProfileView->center(), holder);
  mFrameView->setFrame(ui::Rect::make(std::round(centre.x - side.width / 2),
                                      std::round(centre.y - side.height / 2), side.width, side.height));
  holder->addSubview(mFrameView);
}

void ZDPlayerBannerCell::removePictureFrame() {
  if (mFrameView) mFrameView->removeFromSuperview();
  mFrameView = nullptr;
}

// The frame belongs to the old outer view and would stay behind there; the next layout places a
// new one.
void ZDPlayerBannerCell::willMoveToSuperview(ui::View* superview) {
  ZDBannerCell::willMoveToSuperview(superview);
  removePictureFrame();
}

// Without a provider the touch is ignored.
void ZDPlayerBannerCell::profilePictureTouched() {
  if (ZDBannerProvider* provider = bannerProvider()) provider->bannerProfilePictureTouched();
}
