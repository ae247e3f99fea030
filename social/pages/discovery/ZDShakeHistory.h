// ZDShakeHistory: the last ten accelerometer samples of each axis, newest first, and whether they
// show a shake: some axis went both below -1 and above 1 within its ten samples. A new history, and
// one cleared, holds zeros. Main thread.
#pragma once

#include <array>

class ZDShakeHistory {
 public:
  static constexpr int kSamples = 10;
  using Samples = std::array<float, kSamples>;

  // Puts the sample in front of each axis (the oldest goes); true when some axis now shows a shake.
  bool addSample(float x, float y, float z);
  void clear();

  const Samples& previousX() const { return mPreviousX; }
  const Samples& previousY() const { return mPreviousY; }
  const Samples& previousZ() const { return mPreviousZ; }

  // Whether the samples hold a value below -1 and a value above 1.
  static bool checkShakeOnAxis(const Samples& samples);

 private:
  Samples mPreviousX{};
  Samples mPreviousY{};
  Samples mPreviousZ{};
};
