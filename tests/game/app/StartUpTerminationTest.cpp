// The game's own build asked to end (SIGTERM) while it starts: at once, while a FIFO stands where
// its touch script should be, while it waits for the stored values' lock that another process
// holds, once it holds its documents folder and once its engine has opened its log. Each time the
// process ends within a generous bound: during the start by the signal itself, and when the signal
// found the frames already running, after the frame it came in with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/app/GameProcess.h"

namespace {

using game_process::FileText;

// Far above the second a start needs to end on a signal, even on a loaded machine.
constexpr std::chrono::seconds kStartUpBound{60};

// Waits until `ready` holds (or the bound passes); the moment to send the signal.
bool WaitFor(const std::function<bool()>& ready) {
  const auto give_up = std::chrono::steady_clock::now() + kStartUpBound;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Holds the lock the stored values are read and written under, as another process of the game would.
class StoredValuesLock {
 public:
  explicit StoredValuesLock(const std::filesystem::path& documents)
      : descriptor_(open((documents / "UserDefaults.json.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)),
        held_(descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {}
  ~StoredValuesLock() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  StoredValuesLock(const StoredValuesLock&) = delete;
  StoredValuesLock& operator=(const StoredValuesLock&) = delete;
  bool held() const { return held_; }

 private:
  int descriptor_;
  bool held_;
};

// When the signal is sent.
enum class Moment {
  AtOnce,
  DocumentsHeld,  // the documents folder's lock holds the run's process id
  EngineLogOpen,  // log.txt is in the documents folder
};

TEST(StartUpTermination, SigtermDuringTheStartEndsTheProcessPromptly) {
  struct Case {
    const char* name;
    Moment moment;
    bool fifo_script;
    bool stored_values_locked;
    // Whether the start cannot have reached the frames by then (it waits, or is refused).
    bool never_frames;
  };
  const Case cases[] = {
      {"at_once", Moment::AtOnce, false, false, true},
      {"fifo_script", Moment::AtOnce, true, false, true},
      {"waiting_for_the_stored_values_lock", Moment::DocumentsHeld, false, true, true},
      {"documents_held", Moment::DocumentsHeld, false, false, false},
      {"engine_log_open", Moment::EngineLogOpen, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path work =
        std::filesystem::path(TEST_BINARY_DIR) / "start_up_termination" / c.name;
    const std::filesystem::path documents = work / "documents";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(documents);
    std::vector<std::string> arguments{"--headless",    "--frames",    "1000000",         "--bundle",
                                       GAME_BUNDLE_DIR, "--documents", documents.string()};
    if (c.fifo_script) {
      ASSERT_EQ(mkfifo((work / "script.touches").c_str(), 0600), 0);
      arguments.insert(arguments.end(), {"--touch-script", (work / "script.touches").string()});
    }
    std::optional<StoredValuesLock> other_process;
    if (c.stored_values_locked) {
      ASSERT_TRUE(other_process.emplace(documents).held());
    }
    const game_process::Started started =
        game_process::Start(BRAMBLEHOOFBALL_PATH, arguments, work / "output.txt");
    ASSERT_GT(started.pid, 0);
    const std::string pid_line = std::to_string(started.pid) + "\n";
    EXPECT_TRUE(WaitFor([&] {
      switch (c.moment) {
        case Moment::AtOnce:
          return true;
        case Moment::DocumentsHeld:
          return FileText(documents / "in-use.lock") == pid_line;
        case Moment::EngineLogOpen:
          return std::filesystem::exists(documents / "log.txt");
      }
      return true;
    })) << "the moment never came";
    kill(started.pid, SIGTERM);
    const game_process::Ended ended = game_process::Wait(started, kStartUpBound);
    ASSERT_TRUE(ended.ended) << "still running " << kStartUpBound.count() << " s after SIGTERM\n"
                             << ended.output;
    if (ended.signal == SIGTERM) continue;
    if (c.never_frames) {
      // A FIFO in place of the script may be refused before the signal comes.
      EXPECT_TRUE(c.fifo_script && ended.status == 2) << ended.output;
    } else {
      EXPECT_EQ(ended.status, 0) << ended.output;
      EXPECT_NE(ended.output.find("game: Terminated received; ending the run"), std::string::npos)
          << ended.output;
    }
  }
}

}  // namespace
