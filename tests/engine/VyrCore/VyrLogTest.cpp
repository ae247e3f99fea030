// VyrLog: filters, names and prefixes, the 2,046-character cut, the targets and the OnLog event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/time/VyrTime.h"

namespace {

// Drives VyrLog through a fixture that gives it a hand-moved clock, a recording callback and a
// listener on OnLog, so one message can be compared on captured stdout, in callback_lines and in
// listener.lines. A test calls Start with a target mask, opens channels and types, then logs with
// Msg or Debug. Initialise clears the channel and type masks, so enabling has to follow Start. The
// masks, the callback pointer, the event and the clock source are process-wide, which is why SetUp
// and TearDown install and undo them around each test.
long long manual_now = 0;
long long ReadManualClock() { return manual_now; }

// Lives at namespace scope because RecordCallback is a plain function without a context argument.
// SetUp and Start empty it.
std::vector<std::string> callback_lines;
void RecordCallback(const char* text) { callback_lines.emplace_back(text); }

// Holds copies of the texts, so they stay comparable after OnLog returns, whatever becomes of the
// pointers passed in.
struct LoggedLine {
  std::string channel;
  std::string type;
  std::string text;
  long long stamp;
};

struct LogListener {
  void OnLog(const char* channel, const char* type, const char* text, long long stamp) {
    lines.push_back(LoggedLine{channel, type, text, stamp});
  }
  std::vector<LoggedLine> lines;
};

constexpr unsigned kAllTargets = VyrLog::kTargetStdout | VyrLog::kTargetCallback;

class VyrLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock goes in first, so that whatever Initialise reads from the clock is
    // manual_now.
    VyrTime::SetClockSource(ReadManualClock);
    VyrTime::Initialise();
    callback_lines.clear();
    VyrLog::log_function = RecordCallback;
    // The event is static but the listener belongs to the fixture, so TearDown must remove the
    // same object and method pair before the fixture is destroyed.
    VyrLog::OnLog.AddMethod(&listener, &LogListener::OnLog);
  }
  void TearDown() override {
    VyrLog::OnLog.RemoveMethod(&listener, &LogListener::OnLog);
    VyrLog::log_function = nullptr;
    VyrLog::Cleanup();
    VyrTime::SetClockSource(nullptr);
  }

  // Initialises with `targets`, forgetting the start line.
  void Start(unsigned targets) {
    // The capture keeps the start line out of the test output. GoogleTest allows one stdout
    // capture at a time, so Start must not be called while a test is capturing.
    testing::internal::CaptureStdout();
    VyrLog::Initialise("", targets);
    testing::internal::GetCapturedStdout();
    listener.lines.clear();
    callback_lines.clear();
  }

  LogListener listener;
};

TEST_F(VyrLogTest, InitialiseResetsTheMasksAndLogsTheStartLineWhateverIsEnabled) {
  // Both masks are opened first, so the zeros expected below show that Initialise reset them.
  VyrLog::EnableChannels(-1);
  VyrLog::EnableType(LOGTYPE_ALL, true);
  manual_now += 1234;
  // The clock moves only by hand, so the stamp can be compared for equality with a time read
  // before the call.
  const long long now = VyrTime::GetCurrentVyrTime().ToMicroSeconds();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(VyrLog::Initialise("", kAllTargets));
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_TRUE(VyrLog::IsInitialised());
  EXPECT_EQ(VyrLog::EnabledChannels(), 0);
  EXPECT_EQ(VyrLog::EnabledTypes(), 0);
  EXPECT_EQ(VyrLog::EnabledTargets(), kAllTargets);
  const char* start_line = "======================= LOG INITIALISED =======================";
  // Stdout gets the type prefix and a newline; the callback and the event get the bare text.
  EXPECT_EQ(printed, std::string("       : ") + start_line + "\n");
  EXPECT_EQ(callback_lines, std::vector<std::string>{start_line});
  ASSERT_EQ(listener.lines.size(), 1u);
  EXPECT_EQ(listener.lines[0].channel, "LOGCHANNEL_ALWAYS");
  EXPECT_EQ(listener.lines[0].type, "LOGTYPE_ALWAYS");
  EXPECT_EQ(listener.lines[0].text, start_line);
  EXPECT_EQ(listener.lines[0].stamp, now);
}

TEST_F(VyrLogTest, ChannelsAndTypesPassWhenZeroOrSharingAnEnabledBit) {
  struct Case {
    int channels;
    int types;
    int channel;
    int type;
    bool passes;
  };
  // Both filters have to pass. In the ninth row the type matches, but a channel mask of 0 shares
  // no bit even with LOGCHANNEL_ALL, so the message is dropped.
  const Case cases[] = {
      {0, 0, LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, true},
      {0, 0, LOGCHANNEL_GAME, LOGTYPE_ALWAYS, false},
      {0, 0, LOGCHANNEL_ALWAYS, LOGTYPE_INFO, false},
      {LOGCHANNEL_GAME, LOGTYPE_INFO, LOGCHANNEL_GAME, LOGTYPE_INFO, true},
      {LOGCHANNEL_GAME, LOGTYPE_INFO, LOGCHANNEL_UI, LOGTYPE_INFO, false},
      {LOGCHANNEL_GAME, LOGTYPE_INFO, LOGCHANNEL_GAME, LOGTYPE_WARN, false},
      {LOGCHANNEL_UI, LOGTYPE_WARN, LOGCHANNEL_GAME | LOGCHANNEL_UI, LOGTYPE_WARN | LOGTYPE_ERROR, true},
      {LOGCHANNEL_SOUND, LOGTYPE_ERROR, LOGCHANNEL_ALL, LOGTYPE_ALL, true},
      {0, LOGTYPE_ERROR, LOGCHANNEL_ALL, LOGTYPE_ALL, false},
      {-1, -1, LOGCHANNEL_UNIT_TEST, LOGTYPE_DEBUG, true},
  };
  Start(VyrLog::kTargetCallback);
  for (const Case& c : cases) {
    VyrLog::EnableChannels(c.channels);
    // EnableType adds or clears single bits, so the types of the previous row must be cleared
    // first. EnableChannels replaces its whole mask and needs no such step.
    VyrLog::EnableType(LOGTYPE_ALL, false);
    VyrLog::EnableType(static_cast<LOGTYPE>(c.types), true);
    listener.lines.clear();
    callback_lines.clear();
    VyrLog::Msg(static_cast<LOGCHANNEL>(c.channel), static_cast<LOGTYPE>(c.type), "m");
    EXPECT_EQ(listener.lines.size(), c.passes ? 1u : 0u) << c.channels << " " << c.types << " " << c.channel;
    EXPECT_EQ(callback_lines.size(), c.passes ? 1u : 0u);
  }
}

TEST_F(VyrLogTest, NamesAndPrefixesComeFromTheLowestBit) {
  EXPECT_STREQ(VyrLog::GetLogChannelString(LOGCHANNEL_ALWAYS), "LOGCHANNEL_ALWAYS");
  EXPECT_STREQ(VyrLog::GetLogChannelString(LOGCHANNEL_DEBUG), "LOGCHANNEL_DEBUG");
  EXPECT_STREQ(VyrLog::GetLogChannelString(LOGCHANNEL_TIME), "LOGCHANNEL_TIME");
  EXPECT_STREQ(VyrLog::GetLogChannelString(LOGCHANNEL_UNIT_TEST), "LOGCHANNEL_UNIT_TEST");
  EXPECT_STREQ(VyrLog::GetLogChannelString(static_cast<LOGCHANNEL>(LOGCHANNEL_UI | LOGCHANNEL_CAMERA)),
               "LOGCHANNEL_UI");
  // Bits above the named channels and types stay inside the tables.
  EXPECT_STREQ(VyrLog::GetLogChannelString(static_cast<LOGCHANNEL>(1 << 16)), "LOGCHANNEL_ALL");
  // Bit 31 makes the int negative, which covers a lookup on the sign bit too.
  EXPECT_STREQ(VyrLog::GetLogChannelString(static_cast<LOGCHANNEL>(1 << 31)), "LOGCHANNEL_ALL");
  EXPECT_STREQ(VyrLog::GetLogTypeString(static_cast<LOGTYPE>(16)), "LOGTYPE_ALL");
  EXPECT_STREQ(VyrLog::GetLogTypePrefix(static_cast<LOGTYPE>(16)), "       : ");

  // Each prefix is nine characters wide, so message texts line up on the console.
  const struct {
    LOGTYPE type;
    const char* name;
    const char* prefix;
  } types[] = {
      {LOGTYPE_ALWAYS, "LOGTYPE_ALWAYS", "       : "}, {LOGTYPE_DEBUG, "LOGTYPE_DEBUG", "DEBUG  : "},
      {LOGTYPE_INFO, "LOGTYPE_INFO", "INFO   : "},     {LOGTYPE_WARN, "LOGTYPE_WARN", "WARNING: "},
      {LOGTYPE_ERROR, "LOGTYPE_ERROR", "ERROR  : "},
  };
  for (const auto& t : types) {
    EXPECT_STREQ(VyrLog::GetLogTypeString(t.type), t.name);
    EXPECT_STREQ(VyrLog::GetLogTypePrefix(t.type), t.prefix);
  }
}

TEST_F(VyrLogTest, AllChannelsAndTypesAreReportedAsAllAndPrintedByTheirLowestBit) {
  Start(kAllTargets);
  VyrLog::EnableChannels(LOGCHANNEL_FILE);
  VyrLog::EnableType(LOGTYPE_WARN, true);
  testing::internal::CaptureStdout();
  // The event names this type LOGTYPE_ALL, while the console prefix comes from its lowest bit and
  // reads DEBUG, although only LOGTYPE_WARN is enabled.
  VyrLog::Msg(LOGCHANNEL_ALL, LOGTYPE_ALL, "value %d", 42);
  // Passes through the enabled FILE bit but is reported as GFX, the lower of the two bits.
  VyrLog::Msg(static_cast<LOGCHANNEL>(LOGCHANNEL_GFX | LOGCHANNEL_FILE), LOGTYPE_WARN, "warned");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "DEBUG  : value 42\nWARNING: warned\n");
  ASSERT_EQ(listener.lines.size(), 2u);
  EXPECT_EQ(listener.lines[0].channel, "LOGCHANNEL_ALL");
  EXPECT_EQ(listener.lines[0].type, "LOGTYPE_ALL");
  EXPECT_EQ(listener.lines[1].channel, "LOGCHANNEL_GFX");
  EXPECT_EQ(listener.lines[1].type, "LOGTYPE_WARN");
}

TEST_F(VyrLogTest, LongMessagesAreCutAt2046Characters) {
  Start(kAllTargets);
  const std::string long_text(3000, 'x');
  testing::internal::CaptureStdout();
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "<%s>", long_text.c_str());
  const std::string printed = testing::internal::GetCapturedStdout();
  // The cut counts formatted characters: "<" and 2,045 of the 3,000 x make 2,046, and the closing
  // ">" is lost. The prefix and newline are added afterwards, so stdout carries 2,056 characters.
  const std::string expected = "<" + long_text.substr(0, 2045);
  ASSERT_EQ(listener.lines.size(), 1u);
  EXPECT_EQ(listener.lines[0].text, expected);
  EXPECT_EQ(callback_lines, std::vector<std::string>{expected});
  EXPECT_EQ(printed, "       : " + expected + "\n");

  // Exactly 2,046 characters pass whole.
  listener.lines.clear();
  // The boundary itself: a cut one character too early would show here.
  const std::string exact(2046, 'y');
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "%s", exact.c_str());
  EXPECT_EQ(listener.lines.at(0).text, exact);
}

TEST_F(VyrLogTest, EachTargetIsWrittenOnlyWhenItsBitIsSet) {
  Start(VyrLog::kTargetCallback);
  testing::internal::CaptureStdout();
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "to the callback");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(callback_lines, std::vector<std::string>{"to the callback"});

  // A second Start replaces the target mask and empties callback_lines, so the emptiness check
  // below concerns this message alone.
  Start(VyrLog::kTargetStdout);
  testing::internal::CaptureStdout();
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "to stdout");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "       : to stdout\n");
  EXPECT_TRUE(callback_lines.empty());

  // The callback bit without a callback writes nothing and does not fail.
  VyrLog::log_function = nullptr;
  // The callback is cleared before this call because Initialise logs the start line and so takes
  // the same path without a callback.
  Start(VyrLog::kTargetCallback);
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "nowhere");
  // The event fires although no target wrote the text.
  EXPECT_EQ(listener.lines.size(), 1u);
}

TEST_F(VyrLogTest, TheQuietConsoleTargetPrintsOnlyWarningsAndErrors) {
  Start(VyrLog::kTargetStdoutWarnings | VyrLog::kTargetCallback);
  VyrLog::EnableChannels(-1);
  VyrLog::EnableType(LOGTYPE_ALL, true);
  testing::internal::CaptureStdout();
  // With both masks fully open, only the console target can hold a line back. LOGTYPE_ALWAYS
  // passes the type filter but is not printed here.
  for (LOGTYPE type : {LOGTYPE_ALWAYS, LOGTYPE_DEBUG, LOGTYPE_INFO, LOGTYPE_WARN, LOGTYPE_ERROR}) {
    VyrLog::Msg(LOGCHANNEL_GFX, type, "%s", VyrLog::GetLogTypeString(type));
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: LOGTYPE_WARN\nERROR  : LOGTYPE_ERROR\n");
  // The other targets still see every message.
  EXPECT_EQ(callback_lines.size(), 5u);
}

TEST_F(VyrLogTest, NothingIsLoggedBeforeInitialiseAfterCleanupOrWithoutTargets) {
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "before");
  Start(0);
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "no targets");
  Start(VyrLog::kTargetCallback);
  VyrLog::Cleanup();
  EXPECT_FALSE(VyrLog::IsInitialised());
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "after");
  // With the masks open, Debug can be stopped only by the missing initialisation and not by a
  // filter.
  VyrLog::EnableChannels(-1);
  VyrLog::EnableType(LOGTYPE_ALL, true);
  VyrLog::Debug("after");
  EXPECT_TRUE(listener.lines.empty());
  EXPECT_TRUE(callback_lines.empty());
}

TEST_F(VyrLogTest, TheFileTargetBitIsKeptAsGiven) {
  Start(VyrLog::kTargetFile | VyrLog::kTargetCallback);
  // The file bit stays in the mask and does not keep the callback from being served.
  EXPECT_EQ(VyrLog::EnabledTargets(), VyrLog::kTargetFile | VyrLog::kTargetCallback);
  VyrLog::Msg(LOGCHANNEL_ALWAYS, LOGTYPE_ALWAYS, "still delivered");
  EXPECT_EQ(callback_lines, std::vector<std::string>{"still delivered"});
}

TEST_F(VyrLogTest, DebugNeedsTheDebugChannelAndTheInfoTypeAndFormatsOnce) {
  Start(VyrLog::kTargetCallback);
  VyrLog::EnableChannels(LOGCHANNEL_DEBUG);
  // The channel is open, but Start left the type mask at 0.
  VyrLog::Debug("hidden %d", 1);
  // Opening LOGTYPE_DEBUG does not help, since Debug logs with LOGTYPE_INFO.
  VyrLog::EnableType(LOGTYPE_DEBUG, true);
  VyrLog::Debug("hidden %d", 2);
  EXPECT_TRUE(callback_lines.empty());

  VyrLog::EnableType(LOGTYPE_INFO, true);
  // A second formatting pass would take the %d inside the argument as a conversion with no value
  // to read.
  VyrLog::Debug("shown %s", "100%d");  // the result is not formatted a second time
  // Replaces the channel mask, which closes LOGCHANNEL_DEBUG while LOGTYPE_INFO stays open.
  VyrLog::EnableChannels(LOGCHANNEL_GAME);
  VyrLog::Debug("hidden again");
  EXPECT_EQ(callback_lines, std::vector<std::string>{"shown 100%d"});
  ASSERT_EQ(listener.lines.size(), 1u);
  EXPECT_EQ(listener.lines[0].channel, "LOGCHANNEL_DEBUG");
  EXPECT_EQ(listener.lines[0].type, "LOGTYPE_INFO");

  // Clears just this bit; the LOGTYPE_DEBUG bit set earlier must survive.
  VyrLog::EnableType(LOGTYPE_INFO, false);
  EXPECT_EQ(VyrLog::EnabledTypes(), LOGTYPE_DEBUG);
}

}  // namespace
