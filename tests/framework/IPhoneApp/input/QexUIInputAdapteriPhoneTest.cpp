// QexUIInputAdapteriPhone: frame ages of live touches only, the last touch position, the
// accelerometer's low-pass filter and the back button.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"

namespace {

// Appends a touch the way the view controller does when the platform reports it.
void AddTouch(QexUIInputAdapteriPhone& adapter, int id, int x, int y) {
  QexUITouch& touch = adapter.touches[static_cast<std::size_t>(adapter.num_touches++)];
  touch = QexUITouch{x, y, id, -1, &touch};
  adapter.OnTouchBegin({static_cast<float>(x), static_cast<float>(y)});
}

TEST(QexUIInputAdapteriPhone, ATouchReadsFrameZeroInItsFirstTickAndOneInTheNext) {
  QexUIInputAdapteriPhone adapter(-1);
  AddTouch(adapter, 7, 100, 200);
  adapter.UpdateControllers();
  EXPECT_EQ(adapter.touches[0].frames, 0);
  adapter.UpdateControllers();
  EXPECT_EQ(adapter.touches[0].frames, 1);

  AddTouch(adapter, 8, 10, 20);  // begins while the first is held
  adapter.UpdateControllers();
  EXPECT_EQ(adapter.touches[0].frames, 2);
  EXPECT_EQ(adapter.touches[1].frames, 0);
  EXPECT_EQ(adapter.NumTouches(), 2);
}

TEST(QexUIInputAdapteriPhone, StaleEntriesAreNeitherAgedNorCounted) {
  QexUIInputAdapteriPhone adapter(-1);
  EXPECT_EQ(adapter.NumTouches(), 0);
  EXPECT_EQ(adapter.GetLastTouchPosition(), (VyrPoint<float>{-1.0f, -1.0f}));
  for (const QexUITouch& touch : adapter.touches) {
    EXPECT_EQ(touch.id, -1);
    EXPECT_EQ(touch.frames, 0);
    EXPECT_EQ(touch.touch, nullptr);
  }
  adapter.UpdateControllers();
  EXPECT_EQ(adapter.touches[0].frames, 0);

  AddTouch(adapter, 1, 5, 5);
  AddTouch(adapter, 2, 6, 6);
  adapter.UpdateControllers();
  // The second touch ends: the view controller drops it from the count, leaving a stale entry.
  adapter.num_touches = 1;
  adapter.OnTouchEnd({6.0f, 6.0f});
  EXPECT_EQ(adapter.GetLastTouchPosition(), (VyrPoint<float>{-1.0f, -1.0f}));
  adapter.UpdateControllers();
  adapter.UpdateControllers();
  EXPECT_EQ(adapter.touches[0].frames, 2);
  EXPECT_EQ(adapter.touches[1].frames, 0);

  // A count beyond the table (a careless writer) ages the ten entries and no more.
  adapter.num_touches = QexUIInputAdapteriPhone::kMaxTouches + 5;
  adapter.UpdateControllers();
  EXPECT_EQ(adapter.touches[9].frames, 1);
}

TEST(QexUIInputAdapteriPhone, LastTouchPositionFollowsBeginMoveEndAndCancel) {
  QexUIInputAdapteriPhone adapter(3);
  EXPECT_EQ(adapter.GetHeap(), 3);
  adapter.OnTouchBegin({10.5f, 20.25f});
  EXPECT_EQ(adapter.GetLastTouchPosition(), (VyrPoint<float>{10.5f, 20.25f}));
  adapter.OnTouchMove({11.0f, 22.0f});
  EXPECT_EQ(adapter.GetLastTouchPosition(), (VyrPoint<float>{11.0f, 22.0f}));
  adapter.OnTouchCancel();
  EXPECT_EQ(adapter.GetLastTouchPosition(), (VyrPoint<float>{-1.0f, -1.0f}));
}

TEST(QexUIInputAdapteriPhone, AccelerometerSamplesAreLowPassFiltered) {
  QexUIInputAdapteriPhone adapter(-1);
  adapter.UpdateAccelerometer(1.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(adapter.accel_x, 0.1f);
  adapter.UpdateAccelerometer(1.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(adapter.accel_x, 0.19f);
  EXPECT_FLOAT_EQ(adapter.accel_y, 0.0f);
  adapter.UpdateAccelerometer(0.0f, -2.0f, 0.5f);
  EXPECT_FLOAT_EQ(adapter.accel_x, 0.171f);
  EXPECT_FLOAT_EQ(adapter.accel_y, -0.2f);
  EXPECT_FLOAT_EQ(adapter.accel_z, 0.05f);
}

TEST(QexUIInputAdapteriPhone, TheBackButtonIsNeverPressed) {
  QexUIInputAdapteriPhone adapter(-1);
  for (int frame = 0; frame < 3; ++frame) {
    AddTouch(adapter, frame, frame, frame);
    adapter.UpdateControllers();
    EXPECT_FALSE(adapter.GetBackButtonPressed());
  }
}

}  // namespace
