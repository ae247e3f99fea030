// Where a notice banner sits: every position and orientation on a phone and a large screen, with the
// window rotated internally (portrait bounds under a landscape dashboard) or not; frame or centre,
// transform, the 2-point nudge, and the point it slides from.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "social/dashboard/banners/ZDNotificationPlacement.h"
#include "social/dashboard/banners/ZDNotificationView.h"

namespace {

// One row of the table. The facts go into calculate and the other members are what must come out,
// so a new row needs its numbers worked out by hand from the bounds, the status bar and the
// banner's height.
struct Case {
  const char* name;
  ZDNotificationPlacement::Facts facts;
  bool rotated;
  // The frame before the transform is applied. In the rotated rows it is centred on the origin and
  // lies partly outside the bounds, because the translation alone carries it to its place.
  ui::Rect frame;
  // The transform's matrix (a, b, c, d) and translation.
  ui::AffineTransform transform;
  ui::Point nudge;
  // What offScreenPoint must give for the centre of the frame: that centre moved by the banner's
  // height of 44. In the first row the centre is (160, 42), so the point is (160, 42 - 44) = (160,
  // -2).
  ui::Point offScreen;
};

constexpr double h = 44;
// The sum of both sides stays 800 when the bounds are 480 by 320, so the landscape rows pass the
// same value.
constexpr double kPhoneScreen = 320 + 480;
constexpr double kLargeScreen = 768 + 1024;

// The bounds are portrait whatever the orientation, which makes orientations 3 and 4 come out as
// rotated internally. Those rows pass a status bar of {20, 480}, since in portrait bounds it runs
// down one side. Rows with landscape bounds spell out their facts instead.
ZDNotificationPlacement::Facts phone(unsigned position, int orientation, ui::Size statusBar = {320, 20}) {
  return {{320, 480}, h, statusBar, position, orientation, false, kPhoneScreen};
}
ZDNotificationPlacement::Facts large(unsigned position, int orientation, ui::Size statusBar = {768, 20}) {
  return {{768, 1024}, h, statusBar, position, orientation, true, kLargeScreen};
}

constexpr ui::AffineTransform kIdentity{};
constexpr ui::AffineTransform kHalfTurn{-1, 0, 0, -1, 0, 0};
// Maps (x, y) to (tx - y, ty + x). Under third(278, 240) the turned frame covers x from 256 to 300
// and y from 0 to 480, leaving the right-hand 20 points to the status bar: 320 - 20 - 22 = 278.
constexpr ui::AffineTransform third(double x, double y) { return {0, 1, -1, 0, x, y}; }
// The opposite quarter turn maps (x, y) to (tx + y, ty - x). The status bar is now on the left, so
// a top banner has tx = 20 + 22 = 42, and a bottom one on the phone has 320 - 22 = 298.
constexpr ui::AffineTransform fourth(double x, double y) { return {0, -1, 1, 0, x, y}; }

TEST(ZDNotificationPlacement, EveryPositionOrientationAndScreen) {
  const ui::Rect phoneTurned = ui::Rect::make(-240, -22, 480, 44);
  // Equal to the phone's frame for another reason: 480 is the phone's whole long side, but here it
  // is the width limit on a side of 1024. The translation therefore picks an end, with ty = 240 or
  // 1024 - 240 = 784.
  const ui::Rect largeTurned = ui::Rect::make(-240, -22, 480, 44);
  const Case cases[] = {
      // Phone, upright: centred, under the status bar or at the bottom.
      {"phone 0 o1", phone(0, 1), false, ui::Rect::make(0, 20, 320, h), kIdentity, {0, -2}, {160, -2}},
      {"phone 2 o1", phone(2, 1), false, ui::Rect::make(0, 20, 320, h), kIdentity, {0, -2}, {160, -2}},
      {"phone 1 o1", phone(1, 1), false, ui::Rect::make(0, 436, 320, h), kIdentity, {0, 2}, {160, 502}},
      {"phone 3 o1", phone(3, 1), false, ui::Rect::make(0, 436, 320, h), kIdentity, {0, 2}, {160, 502}},
      // Upside down: top and bottom trade places, turned by a half turn.
      {"phone 0 o2", phone(0, 2), false, ui::Rect::make(0, 416, 320, h), kHalfTurn, {0, 2}, {160, 482}},
      {"phone 3 o2", phone(3, 2), false, ui::Rect::make(0, 0, 320, h), kHalfTurn, {0, -2}, {160, -22}},
      // Landscape with landscape bounds: placed as upright.
      {"phone 0 o3 upright window",
       {{480, 320}, h, {480, 20}, 0, 3, false, kPhoneScreen},
       false,
       ui::Rect::make(0, 20, 480, h),
       kIdentity,
       {0, -2},
       {240, -2}},
      {"phone 3 o4 upright window",
       {{480, 320}, h, {480, 20}, 3, 4, false, kPhoneScreen},
       false,
       ui::Rect::make(0, 276, 480, h),
       kIdentity,
       {0, 2},
       {240, 342}},
      // Rotated internally: centred on the origin, a quarter turn to its place.
      {"phone 0 o3", phone(0, 3, {20, 480}), true, phoneTurned, third(278, 240), {-2, 0}, {44, 0}},
      {"phone 2 o3", phone(2, 3, {20, 480}), true, phoneTurned, third(278, 240), {-2, 0}, {44, 0}},
      {"phone 1 o3", phone(1, 3, {20, 480}), true, phoneTurned, third(22, 240), {2, 0}, {-44, 0}},
      {"phone 0 o4", phone(0, 4, {20, 480}), true, phoneTurned, fourth(42, 240), {2, 0}, {-44, 0}},
      {"phone 3 o4", phone(3, 4, {20, 480}), true, phoneTurned, fourth(298, 240), {-2, 0}, {44, 0}},
      // Large screen, upright: left or right, at most 480 wide.
      {"large 0 o1", large(0, 1), false, ui::Rect::make(0, 20, 480, h), kIdentity, {0, -2}, {240, -2}},
      {"large 1 o1", large(1, 1), false, ui::Rect::make(0, 980, 480, h), kIdentity, {0, 2}, {240, 1046}},
      {"large 2 o1", large(2, 1), false, ui::Rect::make(288, 20, 480, h), kIdentity, {0, -2}, {528, -2}},
      {"large 3 o1", large(3, 1), false, ui::Rect::make(288, 980, 480, h), kIdentity, {0, 2}, {528, 1046}},
      {"large 0 o2", large(0, 2), false, ui::Rect::make(288, 960, 480, h), kHalfTurn, {0, 2}, {528, 1026}},
      {"large 1 o2", large(1, 2), false, ui::Rect::make(288, 0, 480, h), kHalfTurn, {0, -2}, {528, -22}},
      {"large 2 o2", large(2, 2), false, ui::Rect::make(0, 960, 480, h), kHalfTurn, {0, 2}, {240, 1026}},
      {"large 3 o2", large(3, 2), false, ui::Rect::make(0, 0, 480, h), kHalfTurn, {0, -2}, {240, -22}},
      // Large screen rotated internally.
      {"large 0 o3", large(0, 3, {20, 1024}), true, largeTurned, third(726, 240), {-2, 0}, {44, 0}},
      {"large 1 o3", large(1, 3, {20, 1024}), true, largeTurned, third(22, 240), {2, 0}, {-44, 0}},
      {"large 2 o3", large(2, 3, {20, 1024}), true, largeTurned, third(726, 784), {-2, 0}, {44, 0}},
      {"large 3 o3", large(3, 3, {20, 1024}), true, largeTurned, third(22, 784), {2, 0}, {-44, 0}},
      {"large 0 o4", large(0, 4, {20, 1024}), true, largeTurned, fourth(42, 784), {2, 0}, {-44, 0}},
      {"large 1 o4", large(1, 4, {20, 1024}), true, largeTurned, fourth(746, 784), {-2, 0}, {44, 0}},
      {"large 2 o4", large(2, 4, {20, 1024}), true, largeTurned, fourth(42, 240), {2, 0}, {-44, 0}},
      {"large 3 o4", large(3, 4, {20, 1024}), true, largeTurned, fourth(746, 240), {-2, 0}, {44, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZDNotificationPlacement placement = ZDNotificationPlacement::calculate(c.facts);
    EXPECT_EQ(placement.rotatedInternally, c.rotated);
    EXPECT_EQ(placement.frame, c.frame);
    const ui::AffineTransform& t = placement.transform;
    // The six entries are compared with a tolerance, so rounding in a computed turn does not fail
    // a row. The frame, the nudge and the slide point must match exactly.
    const double got[] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    const double want[] = {c.transform.a, c.transform.b,  c.transform.c,
                           c.transform.d, c.transform.tx, c.transform.ty};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "transform entry " << i;
    EXPECT_EQ(placement.nudge, c.nudge);
    EXPECT_EQ(placement.offScreenPoint(c.facts, placement.frame.center()), c.offScreen);
  }
}

TEST(ZDNotificationPlacement, BackgroundImageByPositionAndScreen) {
  // In each pair the phone's image comes first and the large screen's second. The phone ignores
  // left and right, so positions 0 and 2 share a picture. Position 9 lies outside the range 0 to 3
  // and must give the same images as position 1.
  const std::pair<unsigned, std::array<const char*, 2>> cases[] = {
      {0, {"ZDNotificationBackgroundIPhoneTop.png", "ZDNotificationBackgroundIPadTopLeft.png"}},
      {1, {"ZDNotificationBackgroundIPhoneBottom.png", "ZDNotificationBackgroundIPadBottomLeft.png"}},
      {2, {"ZDNotificationBackgroundIPhoneTop.png", "ZDNotificationBackgroundIPadTopRight.png"}},
      {3, {"ZDNotificationBackgroundIPhoneBottom.png", "ZDNotificationBackgroundIPadBottomRight.png"}},
      {9, {"ZDNotificationBackgroundIPhoneBottom.png", "ZDNotificationBackgroundIPadBottomLeft.png"}},
  };
  for (const auto& [position, names] : cases) {
    EXPECT_EQ(ZDNotificationView::backgroundImageName(position, false), names[0]) << position;
    EXPECT_EQ(ZDNotificationView::backgroundImageName(position, true), names[1]) << position;
  }
}

}  // namespace
