// plat::TouchSource: script lines become grouped touch reports, life-cycle events, samples and
// keyboard input in frame order; malformed scripts are refused whole, and so are script files that
// are no regular file or too long.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/gfx/TouchSource.h"
#include "platform/plat/system/Log.h"
#include "tests/support/TestFolder.h"

namespace {

// Feeds TouchSource from scripts, script files and SDL events, and compares what reaches a
// listener with an expected list. The recorder turns each callback into one short line, so a
// single comparison checks content, grouping and order together. Scripts are loaded whole first
// and then delivered frame by frame, while SDL events go straight to the listener through
// handleEvent. For refused scripts the captured log line is compared instead, since the wording of
// the problem is part of what is tested.
class Recorder : public plat::TouchListener {
 public:
  // One line for each call, so touches reported together share a line: "touch 0 10 30" is two
  // touches beginning at x 10 and 30. The phases read 0 began, 1 moved, 2 ended, 3 cancelled. y is
  // left out, and x is cut to a whole number.
  void touches(Phase phase, const std::vector<Touch>& set) override {
    std::string line = "touch " + std::to_string(static_cast<int>(phase));
    for (const Touch& touch : set) line += " " + std::to_string(static_cast<int>(touch.x));
    log.push_back(line);
    // Handles of all calls go into one flat list in delivery order, for the identity checks by
    // index.
    for (const Touch& touch : set) handles.push_back(touch.handle);
  }
  // The numbers read 0 resign, 1 background, 2 foreground, 3 active.
  void lifeCycle(LifeCycle event) override { log.push_back("life " + std::to_string(static_cast<int>(event))); }
  void acceleration(float x, float, float) override { log.push_back("accel " + std::to_string(static_cast<int>(x))); }
  void memoryWarning() override { log.push_back("memory"); }
  void deviceOrientation(int orientation) override { log.push_back("orientation " + std::to_string(orientation)); }
  // The brackets make leading and trailing blanks visible in a failed comparison.
  void typed(const std::string& text) override { log.push_back("typed [" + text + "]"); }
  // 0 is return and 1 is backspace.
  void keyPressed(Key key) override { log.push_back("key " + std::to_string(static_cast<int>(key))); }
  void dashboardRequested(const std::string& page, const std::string& argument) override {
    log.push_back("dashboard " + page + " [" + argument + "]");
  }
  std::vector<std::string> log;
  std::vector<const void*> handles;
};

TEST(TouchSourceTest, DeliversEachFramesEventsGroupedByPhase) {
  plat::TouchSource source;
  // In frame 0 the two began lines become one call and the moved line another. Frame 2 keeps the
  // script's order across kinds: the sample, the resign, then both ended touches together. The
  // comment and the blank line count for nothing.
  ASSERT_TRUE(source.loadScript(
      "# comment\n\n0 began 1 10 20\n0 began 2 30 40\n0 moved 1 11 21\n2 accel 3 0 0\n2 resign\n2 ended 1 12 22\n"
      "2 ended 2 31 41\n4 memory\n4 orientation 3\n5 background\n5 foreground\n5 active\n"));
  EXPECT_EQ(source.lastScriptFrame(), 5);
  Recorder recorder;
  // Frames 1 and 3 have no lines, so delivering them adds nothing to the log.
  for (int frame = 0; frame <= 5; ++frame) source.deliverFrame(frame, recorder);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"touch 0 10 30", "touch 1 11", "accel 3", "life 0",
                                                     "touch 2 12 31", "memory", "orientation 3", "life 1",
                                                     "life 2", "life 3"}));
  // One handle per touch id for its whole life, different across ids.
  ASSERT_EQ(recorder.handles.size(), 5u);
  // The list follows the calls: 10 and 30 began, 11 moved, 12 and 31 ended. Entries 0, 2 and 3
  // therefore belong to touch id 1, entries 1 and 4 to id 2.
  EXPECT_EQ(recorder.handles[0], recorder.handles[2]);
  EXPECT_EQ(recorder.handles[0], recorder.handles[3]);
  EXPECT_EQ(recorder.handles[1], recorder.handles[4]);
  EXPECT_NE(recorder.handles[0], recorder.handles[1]);
}

// A typed line keeps its text whole: blanks inside and at its end, and text that reads like numbers
// or other events; a dashboard line names a page and may give it an argument.
TEST(TouchSourceTest, TypedTextIsTheRestOfTheLineAfterOneBlankAndDashboardLinesNameAPage) {
  plat::TouchSource source;
  ASSERT_TRUE(source.loadScript(
      "3 type kicker@example.com\n3 key return\n4 type  two  words \r\n4 type 7 began 1 2 3\n"
      "5 type \xc3\xa9t\xc3\xa9\n5 key backspace\n5 dashboard highscores 340083\n"
      "5 dashboard forums\n"));
  Recorder recorder;
  for (int frame = 0; frame <= 5; ++frame) source.deliverFrame(frame, recorder);
  // In "type  two  words \r" the first blank after type separates and is dropped, the second
  // belongs to the text, and so does the one before the carriage return, which is itself removed.
  // A dashboard line without an argument gives an empty one.
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"typed [kicker@example.com]", "key 0", "typed [ two  words ]",
                                      "typed [7 began 1 2 3]", "typed [\xc3\xa9t\xc3\xa9]", "key 1",
                                      "dashboard highscores [340083]", "dashboard forums []"}));
}

// A wait line is the runner's, before its frame's other events: it waits for the rest of its line,
// and delivers nothing.
TEST(TouchSourceTest, WaitLinesNameTheirTextForTheirFrameAndDeliverNothing) {
  plat::TouchSource source;
  ASSERT_TRUE(
      source.loadScript("2 began 1 5 5\n2 wait ZuraDuzav: Showing page  X \n2 ended 1 5 5\n"
                        "4 wait Notice: New high score!\n4 wait 9 began 1 2 3\n"));
  // The wait counts for frame 2 although it stands between that frame's touch lines.
  EXPECT_EQ(source.waitsAt(2), 1u);
  EXPECT_EQ(source.waitsAt(3), 0u);
  EXPECT_EQ(source.waitsAt(4), 2u);
  // The texts of all frames form one list in script order; waitsAt tells how many of them belong
  // to a frame. Blanks at the end of a text are kept.
  EXPECT_EQ(source.waitTexts(), (std::vector<std::string>{"ZuraDuzav: Showing page  X ",
                                                          "Notice: New high score!", "9 began 1 2 3"}));
  Recorder recorder;
  for (int frame = 0; frame <= 4; ++frame) source.deliverFrame(frame, recorder);
  EXPECT_EQ(recorder.log.size(), 2u) << "the touches alone";
}

TEST(TouchSourceTest, SkippedFramesAreNotReplayedLater) {
  plat::TouchSource source;
  ASSERT_TRUE(source.loadScript("1 resign\n3 active\n"));
  Recorder recorder;
  // Frame 2 has no lines, but delivering it passes frame 1, whose resign is then lost. Frame 3
  // gives its active event, and asking for frame 1 afterwards brings nothing back.
  source.deliverFrame(2, recorder);
  source.deliverFrame(3, recorder);
  source.deliverFrame(1, recorder);
  EXPECT_EQ(recorder.log, std::vector<std::string>{"life 3"});
}

// The platform's log lines while it lives.
class LoggedLines {
 public:
  // The sink captures this and writes to lines. Members are built in declaration order and
  // destroyed in reverse, so lines must stay declared before sink_ to exist for as long as the
  // sink does.
  LoggedLines() : sink_([this](plat::LogLevel, const char* line) { lines.emplace_back(line); }) {}
  std::vector<std::string> lines;

 private:
  plat::ScopedLogSink sink_;
};

TEST(TouchSourceTest, RefusesMalformedScriptsSayingWhatIsWrong) {
  const struct {
    const char* script;
    const char* line;  // the log line after its "plat: " prefix
  } cases[] = {
      {"0 began 1 10\n",
       "TouchSource: script line 1: 4 fields, but began lines have 5 (<frame> <phase> <touch id> <x> <y>): "
       "0 began 1 10"},
      {"# comment\n0 resign extra\n",
       "TouchSource: script line 2: 3 fields, but resign lines have 2 (<frame> <event>): 0 resign extra"},
      {"0 accel 1 2\n",
       "TouchSource: script line 1: 4 fields, but accel lines have 5 (<frame> accel <x> <y> <z>): 0 accel 1 "
       "2"},
      {"0 jump 1 2 3\n",
       "TouchSource: script line 1: \"jump\" is not an event (began, moved, ended, cancelled, resign, "
       "background, "
       "foreground, active, accel, memory, orientation, type, key, dashboard, wait): 0 jump 1 2 3"},
      {"0 wait \n",
       "TouchSource: script line 1: nothing to wait for (<frame> wait <text of a log line>): 0 wait "},
      {"0 dashboard\n",
       "TouchSource: script line 1: a dashboard line is <frame> dashboard <page> [<argument>]: 0 dashboard"},
      {"0 type\n", "TouchSource: script line 1: nothing to type (<frame> type <text>): 0 type"},
      {"0 type \n", "TouchSource: script line 1: nothing to type (<frame> type <text>): 0 type "},
      {"0 key escape\n",
       "TouchSource: script line 1: a key line is <frame> key return|backspace: 0 key escape"},
      {"0 key return now\n",
       "TouchSource: script line 1: a key line is <frame> key return|backspace: 0 key return now"},
      {"0 memory 1\n",
       "TouchSource: script line 1: 3 fields, but memory lines have 2 (<frame> memory): 0 memory 1"},
      {"0 orientation\n",
       "TouchSource: script line 1: 2 fields, but orientation lines have 3 (<frame> orientation <0-6>): 0 "
       "orientation"},
      {"0 orientation 7\n",
       "TouchSource: script line 1: the orientation is not from 0 to 6: 0 orientation 7"},
      {"x began 1 2 3\n",
       "TouchSource: script line 1: the line does not begin with a frame number (a whole number from 0): x "
       "began 1 2 3"},
      {"-1 resign\n",
       "TouchSource: script line 1: the line does not begin with a frame number (a whole number from 0): -1 "
       "resign"},
      {"3 resign\n2 active\n",
       "TouchSource: script line 2: frame 2 comes after frame 3 (frames may not go back): 2 active"},
      {"0 began 1.5 2 3\n",
       "TouchSource: script line 1: the touch id is not a whole number: 0 began 1.5 2 3"},
      {"0 moved 1 nan 3\n", "TouchSource: script line 1: \"nan\" is not a number: 0 moved 1 nan 3"},
      {"0 moved 1 2 1e39\n", "TouchSource: script line 1: \"1e39\" is not a number: 0 moved 1 2 1e39"},
      // Bytes that are no printable text reach the log escaped, and a long line is cut.
      {"0 began 1 2 \x1b[2J\x07\xff\n",
       "TouchSource: script line 1: \"\\x1b[2J\\x07\\xff\" is not a number: 0 began 1 2 \\x1b[2J\\x07\\xff"},
  };
  for (const auto& c : cases) {
    // A fresh log and source for each row, so neither lines nor frames carry over from the row
    // before.
    LoggedLines log;
    plat::TouchSource source;
    EXPECT_FALSE(source.loadScript(c.script)) << c.script;
    // -1 means that nothing was loaded. In the row where frame 2 follows frame 3 the first line is
    // valid by itself, yet frame 3 is not kept either.
    EXPECT_EQ(source.lastScriptFrame(), -1) << c.script;
    // Comparing the whole list also requires that a refusal logs exactly one line.
    EXPECT_EQ(log.lines, std::vector<std::string>{std::string("plat: ") + c.line});
  }
  LoggedLines log;
  plat::TouchSource source;
  EXPECT_FALSE(source.loadScript(std::string(200, '\x01') + "\n"));
  ASSERT_EQ(log.lines.size(), 1u);
  // Of the 200 bytes, 80 are shown, each escaped to the four characters \x01, which makes 320
  // characters before the dots.
  EXPECT_TRUE(log.lines[0].ends_with(std::string(":") + " " + [] {
    std::string shown;
    for (int i = 0; i < 80; ++i) shown += "\\x01";
    return shown + "...";
  }())) << log.lines[0];
  EXPECT_FALSE(source.loadScriptFile("/nonexistent/touches.txt"));
  // A folder opens like a file and reads as nothing: refused, not played as a script of no touches.
  EXPECT_FALSE(source.loadScriptFile("/"));
}

TEST(TouchSourceTest, AScriptFileThatIsNoRegularFileOrTooLongIsRefusedAtOnce) {
  const std::filesystem::path folder = test_support::testFolder("touch_scripts");
  // Leftovers of an earlier run have to go first: mkfifo fails on a name that already exists.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // One byte above the limit, 16777217 in all. The temporary stream closes at the end of the
  // statement, so the file is complete before it is loaded.
  std::ofstream(folder / "long") << std::string(plat::TouchSource::kMaximumScriptBytes + 1, '#');
  // A FIFO could block and /dev/zero has no end, so these must be refused for what they are, not
  // after an attempt to read them through.
  const struct {
    std::filesystem::path file;
    const char* problem;
  } cases[] = {
      {folder / "fifo", "it is a FIFO"},
      {"/dev/zero", "it is a device"},
      {folder / "long", "it is longer than 16777216 bytes"},
      {folder, "it is a folder"},
  };
  for (const auto& c : cases) {
    LoggedLines log;
    plat::TouchSource source;
    EXPECT_FALSE(source.loadScriptFile(c.file));
    EXPECT_EQ(log.lines, std::vector<std::string>{"plat: TouchSource: cannot read script " + c.file.string() +
                                                  ": " + c.problem});
  }
}

// A left-button event, or a motion with the buttons held.
SDL_Event Mouse(Uint32 type, int x, Uint32 buttons = 0) {
  // SDL_Event is a union: the members other than the one chosen by type share its storage, so only
  // the matching one is filled in. What is not set stays zero, y included.
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    // SDL reports held buttons in a motion event as a mask; 0 means that none is down.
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
  // Losing the focus cancels the touch at 15, its last position, before the resign. The motions to
  // 50 and 60 find no touch. The one to 75 has a touch begun at 70 but no button in its mask, so
  // it moves nothing, and the release at 80 ends the touch. The last loss of focus then has
  // nothing to cancel and gives the resign alone.
  for (const SDL_Event& event : events) source.handleEvent(event, recorder, 1.0f);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"touch 0 10", "touch 1 15", "touch 3 15", "life 0",
                                                    "life 3", "touch 0 70", "touch 2 80", "life 0"}));
}

// The window's keyboard: its text input is typed text, the enter keys are return, backspace is
// backspace; other keys (and key releases) type nothing.
TEST(TouchSourceTest, TheWindowsKeyboardTypesTextReturnAndBackspace) {
  const auto key = [](Uint32 type, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    return event;
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text field is a fixed array inside the event, so the copy is bounded by its size and ends
  // with a null. The accented letter is two bytes of UTF-8.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "K\xc3\xa9");
  plat::TouchSource source;
  Recorder recorder;
  for (const SDL_Event& event :
       {text, key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_KP_ENTER),
        key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_a)})
    source.handleEvent(event, recorder, 1.0f);
  // Return and keypad enter both give key 0, and the release between them gives nothing. Pressing
  // the a key adds no text, because characters arrive through SDL_TEXTINPUT; taking them from key
  // presses too would type them twice.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"typed [K\xc3\xa9]", "key 0", "key 0", "key 1"}));
}

TEST(TouchSourceTest, FiniteCoordinatesOfAnySizeAreKept) {
  // Keeps the floats as they come. Recorder casts x to int, which is undefined for a value such as
  // 1e10 that an int cannot hold.
  struct Points : plat::TouchListener {
    void touches(Phase, const std::vector<Touch>& set) override {
      for (const Touch& touch : set) seen.emplace_back(touch.x, touch.y);
    }
    void lifeCycle(LifeCycle) override {}
    void acceleration(float, float, float) override {}
    std::vector<std::pair<float, float>> seen;
  } points;
  plat::TouchSource source;
  // Both values are far outside the range of an int but within that of a float, unlike the 1e39
  // refused above, which exceeds the largest float of about 3.4e38.
  ASSERT_TRUE(source.loadScript("0 began 1 1e10 -2.5e9\n"));
  source.deliverFrame(0, points);
  // Exact comparison is meant: the parsed numbers must be the same floats as the literals.
  EXPECT_EQ(points.seen, (std::vector<std::pair<float, float>>{{1e10f, -2.5e9f}}));
}

}  // namespace
