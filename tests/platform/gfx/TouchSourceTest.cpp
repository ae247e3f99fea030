// plat::TouchSource: script lines become grouped touch reports, life-cycle events and samples in
// frame order; malformed scripts are refused whole.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "gfx/TouchSource.h"

namespace {

class Recorder : public plat::TouchListener {
 public:
  void touches(Phase phase, const std::vector<Touch>& set) override {
    std::string line = "touch " + std::to_string(static_cast<int>(phase));
    for (const Touch& touch : set) line += " " + std::to_string(static_cast<int>(touch.x));
    log.push_back(line);
    for (const Touch& touch : set) handles.push_back(touch.handle);
  }
  void lifeCycle(LifeCycle event) override { log.push_back("life " + std::to_string(static_cast<int>(event))); }
  void acceleration(float x, float, float) override { log.push_back("accel " + std::to_string(static_cast<int>(x))); }
  void memoryWarning() override { log.push_back("memory"); }
  void deviceOrientation(int orientation) override { log.push_back("orientation " + std::to_string(orientation)); }
  std::vector<std::string> log;
  std::vector<const void*> handles;
};

TEST(TouchSourceTest, DeliversEachFramesEventsGroupedByPhase) {
  plat::TouchSource source;
  ASSERT_TRUE(source.loadScript(
      "# comment\n\n0 began 1 10 20\n0 began 2 30 40\n0 moved 1 11 21\n2 accel 3 0 0\n2 resign\n2 ended 1 12 22\n"
      "2 ended 2 31 41\n4 memory\n4 orientation 3\n5 background\n5 foreground\n5 active\n"));
  EXPECT_EQ(source.lastScriptFrame(), 5);
  Recorder recorder;
  for (int frame = 0; frame <= 5; ++frame) source.deliverFrame(frame, recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"touch 0 10 30", "touch 1 11", "accel 3", "life 0",
                                                     "touch 2 12 31", "memory", "orientation 3", "life 1",
                                                     "life 2", "life 3"}));
  // One handle per touch id for its whole life, different across ids.
  ASSERT_EQ(recorder.handles.size(), 5u);
  EXPECT_EQ(recorder.handles[0], recorder.handles[2]);
  EXPECT_EQ(recorder.handles[0], recorder.handles[3]);
  EXPECT_EQ(recorder.handles[1], recorder.handles[4]);
  EXPECT_NE(recorder.handles[0], recorder.handles[1]);
}

TEST(TouchSourceTest, SkippedFramesAreNotReplayedLater) {
  plat::TouchSource source;
  ASSERT_TRUE(source.loadScript("1 resign\n3 active\n"));
  Recorder recorder;
  source.deliverFrame(2, recorder);
  source.deliverFrame(3, recorder);
  source.deliverFrame(1, recorder);
  EXPECT_EQ(recorder.log, std::vector<std::string>{"life 3"});
}

TEST(TouchSourceTest, RefusesMalformedScripts) {
  const char* bad[] = {"0 began 1 10\n", "0 jump 1 2 3\n", "x began 1 2 3\n", "-1 resign\n",
                       "3 resign\n2 active\n", "0 resign extra\n", "0 accel 1 2\n",
                       "0 memory 1\n", "0 orientation\n", "0 orientation 7\n"};
  for (const char* script : bad) {
    plat::TouchSource source;
    EXPECT_FALSE(source.loadScript(script)) << script;
    EXPECT_EQ(source.lastScriptFrame(), -1) << script;
  }
  plat::TouchSource source;
  EXPECT_FALSE(source.loadScriptFile("/nonexistent/touches.txt"));
}

// A left-button event, or a motion with the buttons held.
SDL_Event Mouse(Uint32 type, int x, Uint32 buttons = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.state = buttons;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
  }
  return event;
}

SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// The mouse is one touch while its left button is held: losing the focus cancels a held touch (the
// button's release may go to another window), and motion without the button moves nothing.
TEST(TouchSourceTest, AMouseTouchLastsWhileTheButtonIsHeldInFocus) {
  plat::TouchSource source;
  Recorder recorder;
  const SDL_Event events[] = {
      Mouse(SDL_MOUSEBUTTONDOWN, 10),       Mouse(SDL_MOUSEMOTION, 15, SDL_BUTTON_LMASK),
      Window(SDL_WINDOWEVENT_FOCUS_LOST),   Mouse(SDL_MOUSEMOTION, 50),
      Window(SDL_WINDOWEVENT_FOCUS_GAINED), Mouse(SDL_MOUSEMOTION, 60),
      Mouse(SDL_MOUSEBUTTONDOWN, 70),       Mouse(SDL_MOUSEMOTION, 75),
      Mouse(SDL_MOUSEBUTTONUP, 80),         Window(SDL_WINDOWEVENT_FOCUS_LOST)};
  for (const SDL_Event& event : events) source.handleEvent(event, recorder, 1.0f);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"touch 0 10", "touch 1 15", "touch 3 15", "life 0",
                                                    "life 3", "touch 0 70", "touch 2 80", "life 0"}));
}

}  // namespace
