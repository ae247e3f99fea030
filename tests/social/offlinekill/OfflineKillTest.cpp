// The client's offline data under SIGKILL: offlinedriver processes post scores and unlocks against
// the stand-in and are killed at random moments (a fixed seed; some trials start with the server
// down) and before each statement of the start-up that upgrades an old database; each is started
// again on the same folder until its queue is empty. Every score and unlock the client stored must
// reach the stand-in, and the database must pass SQLite's integrity check. Duplicates (the server
// took a request, the process died before it recorded the answer) are allowed and counted.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/standin/ChildProcess.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr const char* kProductKey = "offline-driver-key";
constexpr const char* kProductSecret = "offline-driver-secret";
// The login's user and token (the stand-in's built-in login answer).
constexpr const char* kUserId = "1001";
constexpr const char* kLoginToken = "bootstrap-access-token";
constexpr const char* kLoginSecret = "bootstrap-access-secret";
constexpr int kRandomTrials = 24;
constexpr int kKillsPerTrial = 3;
constexpr int kSeed = 20240611;
// Trials that run side by side, each with its own folder, boards and achievements.
constexpr int kParallelTrials = 4;

using Clock = std::chrono::steady_clock;

// What the trials saw, summed.
struct Tally {
  int stored = 0;      // scores and unlocks the client stored
  int lost = 0;        // stored but never at the stand-in
  int duplicated = 0;  // at the stand-in more than once
  int corrupted = 0;   // a database failing the integrity check, or one set aside as damaged
  int kills = 0;
};

// What one trial left: its folder, what the client stored there, and how it went.
struct Trial {
  std::filesystem::path documents;
  std::set<std::string> stored;
  int kills = 0;
  bool emptied = false;     // its last run reported an empty queue
  bool startedWhole = false;  // a run meant to die at a start-up statement got past start-up
};

// How one run of the driver ended: the lines it printed and whether it was killed.
struct DriverRun {
  std::vector<std::string> lines;
  bool killed = false;
  int status = 0;
};

// A port that refuses connections: bound once, then closed.
int closedPort() {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(listener);
  return ntohs(address.sin_port);
}

// Runs each job, kParallelTrials at a time.
std::vector<Trial> runSideBySide(int count, const std::function<Trial(int)>& job) {
  std::vector<Trial> trials(static_cast<size_t>(count));
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kParallelTrials; ++worker) {
    workers.emplace_back([&] {
      for (int index = next++; index < count; index = next++) trials[static_cast<size_t>(index)] = job(index);
    });
  }
  for (std::thread& worker : workers) worker.join();
  return trials;
}

// Runs the statements on a new database file.
void writeDatabase(const std::filesystem::path& file, const std::vector<std::string>& statements) {
  sqlite3* connection = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
  for (const std::string& statement : statements) {
    EXPECT_EQ(sqlite3_exec(connection, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
  }
  sqlite3_close(connection);
}

std::vector<std::string> query(const std::filesystem::path& database, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* connection = nullptr;
  if (sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        connection, sql.c_str(),
        [](void* found, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(found)->push_back(values[0] != nullptr ? values[0] : "");
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(connection);
  return rows;
}

class OfflineKill : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("offlinekill");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    std::ofstream(folder_ / "bundle" / "Info.json")
        << R"({"CFBundleIdentifier": "com.example.freekick", "CFBundleVersion": "2.1"})";
    server_.addConsumer(kProductKey, kProductSecret);
    server_.addToken(kLoginToken, kLoginSecret);
    server_.setHighScorePlayer(kUserId, "Kicker");
    downUrl_ = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
  }

  // Starts the driver on the documents folder with the items still to post; kills it after
  // killAfter (when given) or lets it die before start-up statement killAtStatement (when not 0),
  // else lets it run to its end. Safe to call from several threads.
  DriverRun run(const std::filesystem::path& documents, const std::vector<std::string>& items, bool serverDown,
                std::optional<std::chrono::milliseconds> killAfter, long killAtStatement = 0) const {
    std::vector<std::string> arguments = {OFFLINEDRIVER_PATH,
                                          "--documents", documents.string(),
                                          "--bundle", (folder_ / "bundle").string(),
                                          "--server-url", serverDown ? downUrl_ : serverUrl_,
                                          "--log", (documents.parent_path() / "client.log").string(),
                                          "--gap-ms", "30"};
    if (killAtStatement != 0) {
      arguments.push_back("--kill-at-statement");
      arguments.push_back(std::to_string(killAtStatement));
    }
    arguments.insert(arguments.end(), items.begin(), items.end());
    standin::ChildProcess driver(arguments, standin::ChildProcess::Pipes::StdinAndStdout);
    DriverRun outcome;
    // Unkilled, a run ends by itself: "empty" once its queue is, "timeout" after two minutes.
    const auto deadline = Clock::now() + killAfter.value_or(std::chrono::seconds(150));
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) break;
      try {
        outcome.lines.push_back(driver.readLine(left));
      } catch (const std::runtime_error&) {
        break;  // the output ended, or the time is up
      }
      if (outcome.lines.back() == "empty" || outcome.lines.back() == "timeout") break;
    }
    if (killAfter) ::kill(driver.pid(), SIGKILL);
    outcome.status = driver.wait();
    outcome.killed = outcome.status == 128 + SIGKILL;
    for (;;) {
      try {
        outcome.lines.push_back(driver.readLine(std::chrono::milliseconds(100)));
      } catch (const std::runtime_error&) {
        break;
      }
    }
    return outcome;
  }

  // Runs the driver until it reports an empty queue (at most a few times).
  void runUntilEmpty(std::vector<std::string> items, Trial& trial) const {
    for (int attempt = 0; attempt < 3 && !trial.emptied; ++attempt) {
      const DriverRun outcome = run(trial.documents, items, false, std::nullopt);
      collect(outcome, items, trial.stored);
      trial.emptied = !outcome.lines.empty() && outcome.lines.back() == "empty";
    }
  }

  // Moves what the run stored ("score B S" and "unlock I" lines) from items to stored; the items not
  // stored yet are posted again by the next run.
  static void collect(const DriverRun& outcome, std::vector<std::string>& items, std::set<std::string>& stored) {
    for (const std::string& line : outcome.lines) {
      std::string item;
      if (line.rfind("score ", 0) == 0) {
        const std::string rest = line.substr(6);
        item = "--score " + rest.substr(0, rest.find(' ')) + ":" + rest.substr(rest.find(' ') + 1);
      } else if (line.rfind("unlock ", 0) == 0) {
        item = "--unlock " + line.substr(7);
      } else {
        continue;
      }
      stored.insert(item);
      for (size_t index = 0; index + 1 < items.size(); index += 2) {
        if (items[index] + " " + items[index + 1] != item) continue;
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(index);
        items.erase(first, first + 2);
        break;
      }
    }
  }

  // How often each score ("--score B:S") and unlock ("--unlock I") reached the stand-in.
  std::map<std::string, int> arrivals() const {
    std::map<std::string, int> seen;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.signatureOutcome != "ok" || request.replyStatus != 200) continue;
      std::vector<std::string> boards;
      std::vector<std::string> scores;
      for (const auto& [name, value] : request.parameters) {
        if (name == "high_scores[][leaderboard_id]") boards.push_back(value);
        if (name == "high_scores[][score]") scores.push_back(value);
        if (name == "achievement_list[][achievement_definition_id]") ++seen["--unlock " + value];
      }
      for (size_t index = 0; index < boards.size() && index < scores.size(); ++index) {
        ++seen["--score " + boards[index] + ":" + scores[index]];
      }
    }
    return seen;
  }

  // Counts, over the trials, the stored items that never arrived or arrived twice, the databases
  // that are damaged, and the kills; then reports the figures.
  Tally check(const char* what, const std::vector<Trial>& trials) const {
    const std::map<std::string, int> seen = arrivals();
    Tally tally;
    for (const Trial& trial : trials) {
      tally.kills += trial.kills;
      EXPECT_TRUE(trial.emptied) << "the queue in " << trial.documents << " never emptied";
      for (const std::string& item : trial.stored) {
        ++tally.stored;
        const auto found = seen.find(item);
        if (found == seen.end()) {
          ++tally.lost;
          ADD_FAILURE() << item << " was stored in " << trial.documents << " but never reached the stand-in";
        } else if (found->second > 1) {
          ++tally.duplicated;
        }
      }
      const bool sound =
          query(trial.documents / "rivez_offline", "PRAGMA integrity_check") == std::vector<std::string>{"ok"};
      bool setAside = false;
      for (const auto& entry : std::filesystem::directory_iterator(trial.documents)) {
        setAside = setAside || entry.path().filename().string().find(".bad") != std::string::npos;
      }
      if (!sound || setAside) {
        ++tally.corrupted;
        ADD_FAILURE() << trial.documents << (sound ? " had its database set aside" : " fails the integrity check");
      }
    }
    std::printf("%s: %d kills, %d stored, %d lost, %d duplicated, %d corrupted\n", what, tally.kills, tally.stored,
                tally.lost, tally.duplicated, tally.corrupted);
    RecordProperty("kills", tally.kills);
    RecordProperty("lost", tally.lost);
    RecordProperty("duplicated", tally.duplicated);
    RecordProperty("corrupted", tally.corrupted);
    return tally;
  }

  standin::StandinServer server_;
  const std::string serverUrl_ = server_.baseUrl();
  std::filesystem::path folder_;
  std::string downUrl_;
};

TEST_F(OfflineKill, KilledAtRandomMomentsTheClientLosesNothingItStored) {
  const std::vector<Trial> trials = runSideBySide(kRandomTrials, [this](int number) {
    std::mt19937 random(static_cast<unsigned>(kSeed + number));
    Trial trial;
    trial.documents = folder_ / ("trial" + std::to_string(number)) / "documents";
    // The client makes its documents folder itself; the log goes beside it.
    std::filesystem::create_directories(trial.documents.parent_path());
    // Boards and achievements of their own per trial, so that the stand-in's record tells trials apart.
    std::vector<std::string> items;
    for (int score = 0; score < 3; ++score) {
      items.push_back("--score");
      items.push_back(std::to_string(1000 + number * 10 + score) + ":" + std::to_string(1 + random() % 5000));
    }
    for (int unlock = 0; unlock < 2; ++unlock) {
      items.push_back("--unlock");
      items.push_back(std::to_string(5000 + number * 10 + unlock));
    }
    // Every fourth trial starts with the server down.
    bool serverDown = number % 4 == 0;
    // The process starts in about half a second, then posts, logs in and sends.
    for (int kill = 0; kill < kKillsPerTrial; ++kill) {
      const auto moment = std::chrono::milliseconds(std::uniform_int_distribution<int>(400, 1600)(random));
      const DriverRun outcome = run(trial.documents, items, serverDown, moment);
      trial.kills += outcome.killed ? 1 : 0;
      collect(outcome, items, trial.stored);
      serverDown = false;
    }
    runUntilEmpty(items, trial);
    return trial;
  });
  const Tally tally = check("random kills", trials);
  EXPECT_EQ(tally.lost, 0);
  EXPECT_EQ(tally.corrupted, 0);
}

// A database of the first versions, written for one trial: scores at version 1 and unlocks from
// before versions were recorded, pending, without a user (they go to whoever logs in first).
std::vector<std::string> oldDatabase(const std::string& first, const std::string& second) {
  return {"CREATE TABLE table_versions(name TEXT NOT NULL,version INTEGER NOT NULL,UNIQUE(name))",
          "INSERT INTO table_versions VALUES ('high_scores', 1)",
          "CREATE TABLE high_scores(user_id INTEGER NOT NULL,leaderboard_id INTEGER NOT NULL,score INTEGER DEFAULT "
          "0,server_sync_at INTEGER DEFAULT NULL,UNIQUE(leaderboard_id, user_id, score))",
          "INSERT INTO high_scores VALUES (0, " + first + ", 10, NULL)",
          "INSERT INTO high_scores VALUES (0, " + second + ", 20, NULL)",
          "CREATE TABLE unlocked_achievements(user_id INTEGER NOT NULL,achievement_definition_id INTEGER NOT NULL,"
          "gamerscore INTEGER DEFAULT 0,created_at INTEGER DEFAULT NULL,server_sync_at INTEGER DEFAULT NULL)",
          "INSERT INTO unlocked_achievements VALUES (0, " + first + ", 0, 1000, NULL)",
          "INSERT INTO unlocked_achievements VALUES (0, " + second + ", 0, 1000, NULL)"};
}

TEST_F(OfflineKill, KilledAtEachStartUpStatementOfAnUpgradeTheOldRowsAllArrive) {
  std::vector<Trial> trials;
  // Statement after statement, a batch at a time, until a start-up runs past its last statement.
  for (long firstStatement = 1; firstStatement < 400; firstStatement += kParallelTrials) {
    std::vector<Trial> batch = runSideBySide(kParallelTrials, [&](int offset) {
      const long statement = firstStatement + offset;
      Trial trial;
      trial.documents = folder_ / ("statement" + std::to_string(statement)) / "documents";
      std::filesystem::create_directories(trial.documents);
      const std::string first = std::to_string(100000 + statement * 10);
      const std::string second = std::to_string(100000 + statement * 10 + 1);
      writeDatabase(trial.documents / "rivez_offline", oldDatabase(first, second));
      trial.stored = {"--score " + first + ":10", "--score " + second + ":20", "--unlock " + first, "--unlock " + second};
      const DriverRun outcome = run(trial.documents, {}, false, std::nullopt, statement);
      trial.kills = outcome.killed ? 1 : 0;
      trial.startedWhole = !outcome.killed;
      trial.emptied = !outcome.lines.empty() && outcome.lines.back() == "empty";
      runUntilEmpty({}, trial);
      return trial;
    });
    const bool pastStartUp = std::any_of(batch.begin(), batch.end(), [](const Trial& trial) { return trial.startedWhole; });
    trials.insert(trials.end(), batch.begin(), batch.end());
    if (pastStartUp) break;
  }
  ASSERT_TRUE(std::any_of(trials.begin(), trials.end(), [](const Trial& trial) { return trial.startedWhole; }))
      << "no start-up ran past its statements";
  const Tally tally = check("kills at start-up statements", trials);
  EXPECT_EQ(tally.lost, 0);
  EXPECT_EQ(tally.corrupted, 0);
}

}  // namespace
