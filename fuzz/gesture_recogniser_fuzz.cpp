// Fuzzes gesture-template loading and matching: the input is a gesture-template data stream read
// into a recogniser, which then recognises strokes drawn from a generator seeded by the input
// (taps, short and long strokes, huge coordinates). Besides memory errors and hangs it checks what
// callers rely on: loaded templates have 16 points, every event names the tap template or a loaded
// one, at most 8 events are kept, and nothing the reader allocated stays allocated.
#include <cstdint>
#include <cstdlib>
#include <random>

#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "framework/IPhoneApp/input/QexGestureRecogniser.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

uint32_t Seed(const uint8_t* data, std::size_t size) {
  uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

// One stroke of touch `touch`: a random walk whose step size spans taps to huge jumps.
void DrawStroke(QexGestureRecogniser& recogniser, std::minstd_rand& random, std::uintptr_t touch) {
  const float step_sizes[] = {0.0f, 3.0f, 40.0f, 400.0f, 1e30f};
  const float step = step_sizes[random() % 5];
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const int points = 1 + static_cast<int>(random() % 40);
  float x = 160.0f;
  float y = 240.0f;
  const void* handle = reinterpret_cast<const void*>(touch);
  for (int i = 0; i < points; ++i) {
    recogniser.BuildGesture(handle, VyrVector2(x, y));
    x += step * unit(random);
    y += step * unit(random);
  }
  recogniser.EndGesture(handle);
}

bool IsKnownTemplate(const QexGestureRecogniser& recogniser, const QexGestureTemplate* candidate) {
  if (candidate == &recogniser.GetTapTemplate()) return true;
  for (int i = 0; i < recogniser.GetNumTemplates(); ++i) {
    if (candidate == &recogniser.GetTemplate(i)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const long live_before = VyrXDS::LiveBlocks();
  QexGestureRecogniser recogniser(0);
  {
    VyrStreamMemory in(-1);
    in.Write(reinterpret_cast<const char*>(data), size);
    in.Reset();
    VyrXDS::ProcessStream(-1, in, VyrXDSDefinitions::GestureTemplates(), &recogniser);
  }
  Check(VyrXDS::LiveBlocks() == live_before);
  for (int i = 0; i < recogniser.GetNumTemplates(); ++i) {
    Check(recogniser.GetTemplate(i).GetNumPoints() == QexGestureRecogniser::kConditionedPoints);
  }

  std::minstd_rand random(Seed(data, size));
  for (std::uintptr_t touch = 1; touch <= 12; ++touch) DrawStroke(recogniser, random, touch);
  Check(recogniser.GetNumActiveGestures() == 0);
  Check(recogniser.GetRecognisedEvents().size() <= QexGestureRecogniser::kKeptEvents);
  for (const auto& event : recogniser.GetRecognisedEvents())
    Check(IsKnownTemplate(recogniser, event->GetTemplate()));
  if (recogniser.GetNumTemplates() == 0) Check(recogniser.GetRecognisedEvents().empty());
  return 0;
}
