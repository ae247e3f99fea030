// GestureDisplay: draws a finger stroke as a textured ribbon (GestureRibbon) that follows the most
// recent part of a timed gesture, and plays back the six demonstration kicks of the tutorial,
// looping each with a one-second pause. The game world owns one and hands it to the kick factory's
// Draw.
//
// Ownership: the display owns its six demonstration gestures and holds one reference on the
// texture "hud_stroke" from construction to destruction (none when the texture is not loaded, and
// then nothing is drawn).
// Threads: main thread; drawing needs the GL ES 1.1 context.
#pragma once

#include <array>
#include <memory>

#include "engine/VyrCore/math/VyrColour.h"
#include "framework/IPhoneApp/input/QexGesture.h"
#include "game/gameplay/kick/ExampleKicks.h"
#include "game/gameplay/kick/InputRectangle.h"

class VyrTextureResource;

class GestureDisplay {
 public:
  static constexpr const char* kStrokeTexture = "hud_stroke";
  static constexpr VyrColour kDemonstrationColour{0.93f, 0.9f, 0.5f, 1.0f};
  // The demonstration clock's value while pausing; it counts up to 0 before the stroke restarts.
  static constexpr float kPauseTime = -1.0f;

  GestureDisplay();
  GestureDisplay(const GestureDisplay&) = delete;
  GestureDisplay& operator=(const GestureDisplay&) = delete;
  virtual ~GestureDisplay();

  // A new gesture of example kick `index`, each point stamped with its time times 1.35; empty for
  // an index outside 0 to 5.
  static std::unique_ptr<QexGesture> CreateExampleKick(int index);

  // Restarts the demonstration clock at 0 (the argument is not used).
  void StartDemoGesture(int index);
  // For index 0 to 5: advances the clock by dt, pauses it at -1 once it is past the gesture's last
  // point, and draws the stroke at the clock's time in the demonstration colour. Any other index
  // draws nothing and leaves the clock alone.
  void DrawDemoGesture(int index, float dt);
  // Draws the ribbon of `gesture` at `time`; nothing without the texture or when the ribbon is not
  // drawable, and nothing under GL ES 2.0.
  void DrawGesture(const QexGesture& gesture, const VyrColour& colour, float time);

  float GetDemonstrationTime() const { return demonstration_time_; }
  // Demonstration gesture `index` (0 to 5).
  const QexGesture& GetDemoGesture(int index) const {
    return *demonstrations_[static_cast<std::size_t>(index)];
  }
  bool HasStrokeTexture() const { return stroke_texture_ != nullptr; }

 private:
  std::array<std::unique_ptr<QexGesture>, ExampleKicks::kCount> demonstrations_;
  float demonstration_time_ = 0.0f;
  VyrTextureResource* stroke_texture_ = nullptr;
  InputRectangle input_rectangle_;
};
