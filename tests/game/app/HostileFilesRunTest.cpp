// The game's own build against hostile files where it reads its own: the stored values, the
// keychain, the server settings and a touch script as a FIFO, a link to /dev/zero, a file past its
// bound, a folder or a link that cannot be followed. Each stops the start within a generous bound,
// with status 2 and one line naming the file and what is wrong, and is left as it was. So does
// whatever stands in the place of a file the game writes in the documents folder (its log, locks,
// challenge files, captures), and what it leads to is never written; one in the offline database's
// place is set aside. A second name of one of them elsewhere stops nothing: the game writes a copy of
// its own, and the other name keeps its bytes. Outputs that would write over the game's own files,
// its captures or the run's inputs (the pack, the touch script, the CA file, the game's own
// descriptors), however spelt, or that are a FIFO or a device, are refused the same way before
// anything is written. A start waits for locks other processes hold, saying so once, and removes what
// writes and copies killed mid-way left of every file it writes, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/app/ServerSettingsOptions.h"
#include "platform/gfx/TouchSource.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/OwnFile.h"
#include "platform/plat/system/Keychain.h"
#include "tests/game/app/GameProcess.h"
#include "tests/support/KilledAtFirstWrite.h"

namespace {

using game_process::FileText;

// Far above a refused start's second or two, even on a loaded machine; a start that waits on a FIFO
// or reads /dev/zero would never end.
constexpr std::chrono::seconds kBound{60};

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    work_ = std::filesystem::path(TEST_BINARY_DIR) / "hostile_files" / test.name();
    std::filesystem::remove_all(work_);
  }

  // A fresh documents folder of the case's own.
  std::filesystem::path Documents(const std::string& name) const {
    const std::filesystem::path documents = work_ / name / "documents";
    std::filesystem::create_directories(documents);
    return documents;
  }

  // The game's own build, headless, on `documents` (unless the arguments name others), for a few
  // frames.
  game_process::Ended Run(const std::filesystem::path& documents, std::vector<std::string> arguments) const {
    const std::vector<std::string> common{"--headless",  "--frames",        "5", "--bundle", GAME_BUNDLE_DIR,
                                          "--documents", documents.string()};
    arguments.insert(arguments.begin(), common.begin(), common.end());
    return game_process::Wait(
        game_process::Start(BRAMBLEHOOFBALL_PATH, arguments, documents.parent_path() / "output.txt"), kBound);
  }

  std::filesystem::path work_;
};

// Text with "@" for the documents folder and "%" for the folder around it.
std::string Placed(const char* text, const std::filesystem::path& documents) {
  std::string placed;
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at == '@')
      placed += documents.string();
    else if (*at == '%')
      placed += documents.parent_path().string();
    else
      placed += *at;
  }
  return placed;
}

void ExpectRefusedWithOneLine(const game_process::Ended& ended, const std::string& line) {
  ASSERT_TRUE(ended.ended) << "still running after " << kBound.count() << " s\n" << ended.output;
  EXPECT_EQ(ended.status, 2) << ended.output;
  EXPECT_EQ(ended.output, line + "\n");
}

// A hostile file: how it is made at a path, and what the refusal says of it (by a reader that follows
// links; one that takes no link in its file's place says so).
struct Hostile {
  const char* name;
  std::function<void(const std::filesystem::path&, std::size_t bound)> make;
  std::function<std::string(std::size_t bound)> reason;
  bool link = false;
};

std::vector<Hostile> HostileKinds() {
  return {
      {"fifo",
       [](const std::filesystem::path& file, std::size_t) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       [](std::size_t) { return std::string("it is a FIFO"); }},
      {"zeros",
       [](const std::filesystem::path& file, std::size_t) {
         std::filesystem::create_symlink("/dev/zero", file);
       },
       [](std::size_t) { return std::string("it is a device"); }, true},
      // Sparse: long without taking the disk.
      {"too_long",
       [](const std::filesystem::path& file, std::size_t bound) {
         std::ofstream(file).close();
         std::filesystem::resize_file(file, bound + 1);
       },
       [](std::size_t bound) { return "it is longer than " + std::to_string(bound) + " bytes"; }},
      {"folder",
       [](const std::filesystem::path& file, std::size_t) { std::filesystem::create_directory(file); },
       [](std::size_t) { return std::string("it is a folder"); }},
      // There, but not to be opened by anyone (root included, where permission bits stop nothing).
      {"unreadable",
       [](const std::filesystem::path& file, std::size_t) {
         std::filesystem::create_symlink(file.filename(), file);
       },
       [](std::size_t) { return std::string("Too many levels of symbolic links"); }, true},
  };
}

TEST_F(HostileFiles, EachOwnFileThatIsNoRegularFileOrTooLongStopsTheStartAndIsLeftAsItWas) {
  // A reader: where its file lies for a run on `documents`, the arguments that name it, the refusal's
  // line before its reason, and its bound.
  struct Reader {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& documents)> file;
    std::function<std::vector<std::string>(const std::filesystem::path& file)> arguments;
    std::function<std::string(const std::filesystem::path& file)> line;
    std::size_t bound;
    // The game's own files, which it replaces, take no link in their place; what it only reads may be one.
    bool followsLinks;
  };
  const auto none = [](const std::filesystem::path&) { return std::vector<std::string>{}; };
  const Reader readers[] = {
      {"stored_values",
       [](const std::filesystem::path& documents) { return documents / "UserDefaults.json"; }, none,
       [](const std::filesystem::path& file) {
         return "game: the stored values " + file.string() + " cannot be used: ";
       },
       ns::UserDefaults::kMaximumFileBytes, false},
      {"keychain",
       [](const std::filesystem::path& documents) { return documents / plat::Keychain::kFileName; }, none,
       [](const std::filesystem::path& file) {
         return "game: the keychain " + file.string() + " cannot be used: ";
       },
       plat::Keychain::kMaximumFileBytes, false},
      {"server_settings",
       [](const std::filesystem::path& documents) { return documents / ServerSettingsOptions::kFileName; },
       none,
       [](const std::filesystem::path& file) {
         return "game: the server settings " + file.string() + ": cannot be used: ";
       },
       ServerSettingsOptions::kMaximumFileBytes, true},
      {"touch_script",
       [](const std::filesystem::path& documents) { return documents.parent_path() / "script.touches"; },
       [](const std::filesystem::path& file) {
         return std::vector<std::string>{"--touch-script", file.string()};
       },
       [](const std::filesystem::path& file) {
         return "plat: TouchSource: cannot read script " + file.string() + ": ";
       },
       plat::TouchSource::kMaximumScriptBytes, true},
  };
  for (const Reader& reader : readers) {
    for (const Hostile& hostile : HostileKinds()) {
      SCOPED_TRACE(std::string(reader.name) + " " + hostile.name);
      const std::filesystem::path documents = Documents(std::string(reader.name) + "_" + hostile.name);
      const std::filesystem::path file = reader.file(documents);
      hostile.make(file, reader.bound);
      const auto type = std::filesystem::symlink_status(file).type();
      const game_process::Ended ended = Run(documents, reader.arguments(file));
      const std::string reason =
          hostile.link && !reader.followsLinks ? "it is a symbolic link" : hostile.reason(reader.bound);
      ExpectRefusedWithOneLine(ended, reader.line(file) + reason);
      EXPECT_EQ(std::filesystem::symlink_status(file).type(), type) << "left as it was";
      std::error_code error;
      if (std::filesystem::is_regular_file(file, error)) {
        EXPECT_EQ(std::filesystem::file_size(file), reader.bound + 1) << "left as it was";
      }
      EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad")) << "not set aside";
    }
  }
}

TEST_F(HostileFiles, AnOutputNamedOverTheGamesOwnFilesIsRefusedBeforeAnythingIsWritten) {
  const std::string stored = "{\"total_kicks\": 12}";
  struct Case {
    const char* name;
    // Makes what the case needs beside the documents; the arguments it runs with.
    std::function<std::vector<std::string>(const std::filesystem::path& documents)> prepare;
    // The refusal's line, with "@" for the documents folder and "%" for the case's folder.
    const char* line;
  };
  const Case cases[] = {
      {"event_log_on_the_stored_values",
       [](const std::filesystem::path& documents) {
         return std::vector<std::string>{"--event-log", (documents / "UserDefaults.json").string()};
       },
       "game: the event log @/UserDefaults.json cannot be used: it is in the documents folder @, where the "
       "game keeps its own files"},
      {"event_log_on_the_lock",
       [](const std::filesystem::path& documents) {
         return std::vector<std::string>{"--event-log", (documents / "in-use.lock").string()};
       },
       "game: the event log @/in-use.lock cannot be used: it is in the documents folder @, where the game "
       "keeps its own files"},
      {"event_log_on_settings_not_there_yet",
       [](const std::filesystem::path& documents) {
         return std::vector<std::string>{"--event-log", (documents / "server.json").string()};
       },
       "game: the event log @/server.json cannot be used: it is in the documents folder @, where the game "
       "keeps its own files"},
      {"event_log_through_a_link",
       [](const std::filesystem::path& documents) {
         std::filesystem::create_symlink(documents / "UserDefaults.json", documents.parent_path() / "events");
         return std::vector<std::string>{"--event-log", (documents.parent_path() / "events").string()};
       },
       "game: the event log %/events cannot be used: it is in the documents folder @, where the game keeps "
       "its own files"},
      {"event_log_through_a_link_to_a_file_not_there_yet",
       [](const std::filesystem::path& documents) {
         std::filesystem::create_symlink("documents/Keychain.json", documents.parent_path() / "events");
         return std::vector<std::string>{"--event-log", (documents.parent_path() / "events").string()};
       },
       "game: the event log %/events cannot be used: it is in the documents folder @, where the game keeps "
       "its own files"},
      {"event_log_as_a_hard_link",
       [](const std::filesystem::path& documents) {
         std::filesystem::create_hard_link(documents / "UserDefaults.json",
                                           documents.parent_path() / "events");
         return std::vector<std::string>{"--event-log", (documents.parent_path() / "events").string()};
       },
       "game: the event log %/events cannot be used: it is the game's own @/UserDefaults.json"},
      // The documents named through a link (the later --documents wins) are still the game's own.
      {"documents_through_a_link",
       [](const std::filesystem::path& documents) {
         std::filesystem::create_symlink(documents, documents.parent_path() / "documents_link");
         return std::vector<std::string>{"--documents", (documents.parent_path() / "documents_link").string(),
                                         "--event-log", (documents / "UserDefaults.json").string()};
       },
       "game: the event log @/UserDefaults.json cannot be used: it is in the documents folder @, where the "
       "game keeps its own files"},
      // A headless run captures into frames/ unless told otherwise.
      {"event_log_on_a_frame_not_there_yet",
       [](const std::filesystem::path& documents) {
         return std::vector<std::string>{"--event-log", (documents / "frames" / "frame_00000.png").string()};
       },
       "game: the event log @/frames/frame_00000.png cannot be used: it is a frame of the capture folder "
       "@/frames"},
      {"event_log_on_a_frame_spelt_otherwise",
       [](const std::filesystem::path& documents) {
         std::filesystem::create_directories(documents.parent_path() / "captures");
         std::filesystem::create_directory_symlink("captures", documents.parent_path() / "captures_link");
         return std::vector<std::string>{
             "--capture", (documents.parent_path() / "captures").string(), "--event-log",
             (documents.parent_path() / "captures_link" / ".." / "captures_link" / "frame_00003.png")
                 .string()};
       },
       "game: the event log %/captures_link/../captures_link/frame_00003.png cannot be used: it is a frame "
       "of "
       "the capture folder %/captures"},
      {"capture_folder_on_a_file_not_there_yet",
       [](const std::filesystem::path& documents) {
         return std::vector<std::string>{"--capture", (documents / "Keychain.json").string()};
       },
       "game: the capture folder @/Keychain.json cannot be used: it is in the documents folder @, where the "
       "game keeps its own files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path documents = Documents(c.name);
    std::ofstream(documents / "UserDefaults.json") << stored;
    const std::vector<std::string> arguments = c.prepare(documents);
    ExpectRefusedWithOneLine(Run(documents, arguments), Placed(c.line, documents));
    EXPECT_EQ(FileText(documents / "UserDefaults.json"), stored);
    for (const char* never : {"in-use.lock", "server.json", "Keychain.json", "frames"})
      EXPECT_FALSE(std::filesystem::exists(documents / never)) << never;
  }
}

TEST_F(HostileFiles, EachOwnFileThatIsNoFileOfItsOwnStopsTheStartAndWhatItLeadsToStaysAsItWas) {
  // What stands in the place of one of the game's files: made at `entry`, beside the documents folder
  // a file "victim" of someone else's and the name "made-through" that a link may lead to.
  using Make = std::function<void(const std::filesystem::path& entry)>;
  const Make link = [](const std::filesystem::path& entry) {
    std::filesystem::create_symlink(entry.parent_path().parent_path() / "victim", entry);
  };
  const Make dangling = [](const std::filesystem::path& entry) {
    std::filesystem::create_symlink(entry.parent_path().parent_path() / "made-through", entry);
  };
  const Make fifo = [](const std::filesystem::path& entry) { ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0); };
  const Make folder = [](const std::filesystem::path& entry) { std::filesystem::create_directory(entry); };
  const struct {
    const char* entry;  // in the documents folder
    const Make& make;
    const char* line;  // "@": the documents folder
  } cases[] = {
      {"log.txt", link, "game: the log @/log.txt cannot be used: it is a symbolic link"},
      {"log.txt", fifo, "game: the log @/log.txt cannot be used: it is a FIFO"},
      {"in-use.lock", link,
       "game: the documents folder @ cannot be locked for this run: @/in-use.lock: it is a symbolic link"},
      {"UserDefaults.json.lock", dangling,
       "game: the stored values' lock @/UserDefaults.json.lock cannot be used: it is a symbolic link"},
      {"Keychain.json.lock", link,
       "game: the keychain's lock @/Keychain.json.lock cannot be used: it is a symbolic link"},
      {"challenge_of.xml", link,
       "game: the challenge @/challenge_of.xml cannot be used: it is a symbolic link"},
      {"challenge_app.dat", folder,
       "game: the challenge data @/challenge_app.dat cannot be used: it is a folder"},
      {"frames", dangling, "game: the capture folder @/frames cannot be used: it is a symbolic link"},
      {"frames/frame_00000.png", link,
       "game: the capture folder @/frames cannot be used: frame_00000.png in it: it is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::filesystem::path documents = Documents("case_" + std::to_string(&c - cases));
    std::ofstream(documents.parent_path() / "victim") << "someone else's";
    const std::filesystem::path entry = documents / c.entry;
    std::filesystem::create_directories(entry.parent_path());
    c.make(entry);
    const auto type = std::filesystem::symlink_status(entry).type();
    ExpectRefusedWithOneLine(Run(documents, {}), Placed(c.line, documents));
    EXPECT_EQ(std::filesystem::symlink_status(entry).type(), type) << "left as it was";
    EXPECT_EQ(FileText(documents.parent_path() / "victim"), "someone else's");
    EXPECT_FALSE(std::filesystem::exists(documents.parent_path() / "made-through"));
  }
}

TEST_F(HostileFiles, EachOwnFileWithASecondNameIsWrittenInACopyOfItsOwnAndTheOtherNameKeepsItsBytes) {
  const std::filesystem::path documents = Documents("second_names");
  std::filesystem::create_directories(documents / "frames");
  const std::filesystem::path victims = documents.parent_path();
  const char* const entries[] = {"log.txt", "in-use.lock", "UserDefaults.json.lock", "Keychain.json.lock",
                                 "frames/frame_00000.png"};
  for (const char* entry : entries) {
    const std::filesystem::path victim =
        victims / ("victim-" + std::filesystem::path(entry).filename().string());
    std::ofstream(victim) << "someone else's";
    std::filesystem::create_hard_link(victim, documents / entry);
  }
  const game_process::Ended ended = Run(documents, {});
  ASSERT_TRUE(ended.ended) << ended.output;
  EXPECT_EQ(ended.status, 0) << ended.output;
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    const std::filesystem::path victim =
        victims / ("victim-" + std::filesystem::path(entry).filename().string());
    EXPECT_EQ(FileText(victim), "someone else's");
    EXPECT_EQ(std::filesystem::hard_link_count(victim), 1u);
    EXPECT_EQ(std::filesystem::hard_link_count(documents / entry), 1u);
  }
  EXPECT_EQ(FileText(documents / "frames" / "frame_00000.png").substr(1, 3), "PNG");
  EXPECT_NE(FileText(documents / "log.txt").find("Stopping ZDPresenceService"), std::string::npos);
}

TEST_F(HostileFiles, ALinkInTheOfflineDatabasesPlaceIsSetAsideAndNeverMadeADatabase) {
  const std::filesystem::path documents = Documents("database_link");
  std::ofstream(documents.parent_path() / "victim").close();
  std::filesystem::create_symlink(documents.parent_path() / "victim", documents / "rivez_offline");
  const game_process::Ended ended = Run(documents, {});
  ASSERT_TRUE(ended.ended) << ended.output;
  EXPECT_EQ(ended.status, 0) << ended.output;
  EXPECT_NE(ended.output.find("The offline database " + (documents / "rivez_offline").string() +
                              " is no file of its own (it is a symbolic link): kept as " +
                              (documents / "rivez_offline.bad").string()),
            std::string::npos)
      << ended.output;
  EXPECT_EQ(FileText(documents.parent_path() / "victim"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(documents / "rivez_offline.bad"));
  EXPECT_EQ(FileText(documents / "rivez_offline").substr(0, 15), "SQLite format 3") << "a fresh database";
}

TEST_F(HostileFiles, AnOutputNamedOverAFileTheRunReadsOrHoldsIsRefusedAndNothingIsWritten) {
  // A bundle of the case's own: an output written over its pack must not break the suite's bundle.
  const std::filesystem::path bundle = work_ / "bundle";
  std::filesystem::create_directories(work_);
  std::filesystem::copy(GAME_BUNDLE_DIR, bundle, std::filesystem::copy_options::recursive);
  const std::filesystem::path pack = bundle / "zqcmn.pak";
  const std::string pack_bytes = FileText(pack);
  std::ofstream(work_ / "script.touches") << "# no touches\n";
  std::ofstream(work_ / "ca.pem") << "certificates";
  std::filesystem::create_directories(work_ / "captures");
  std::filesystem::copy_file(work_ / "script.touches", work_ / "captures" / "frame_00030.png");
  std::filesystem::create_hard_link(pack, work_ / "pack_again");
  std::filesystem::create_symlink(work_ / "script.touches", work_ / "script_link");
  std::filesystem::create_hard_link(work_ / "ca.pem", work_ / "ca_again");
  ASSERT_EQ(mkfifo((work_ / "fifo").c_str(), 0600), 0);
  const std::vector<std::string> inputs{"--bundle",       bundle.string(),
                                        "--touch-script", (work_ / "script.touches").string(),
                                        "--ca-file",      (work_ / "ca.pem").string()};
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string line;
  } cases[] = {
      {"the pack spelt with ..",
       {"--event-log", (bundle / ".." / "bundle" / "zqcmn.pak").string()},
       "game: the event log " + (bundle / ".." / "bundle" / "zqcmn.pak").string() +
           " cannot be used: it is the bundle's " + pack.string()},
      {"the pack by a second name",
       {"--event-log", (work_ / "pack_again").string()},
       "game: the event log " + (work_ / "pack_again").string() + " cannot be used: it is the bundle's " +
           pack.string()},
      {"the touch script through a link",
       {"--event-log", (work_ / "script_link").string()},
       "game: the event log " + (work_ / "script_link").string() +
           " cannot be used: it is the touch script " + (work_ / "script.touches").string()},
      {"the CA file by a second name",
       {"--event-log", (work_ / "ca_again").string()},
       "game: the event log " + (work_ / "ca_again").string() + " cannot be used: it is the CA file " +
           (work_ / "ca.pem").string()},
      {"a FIFO nobody reads",
       {"--event-log", (work_ / "fifo").string()},
       "game: the event log " + (work_ / "fifo").string() + " cannot be written: it is a FIFO"},
      {"a device",
       {"--event-log", "/dev/null"},
       "game: the event log /dev/null cannot be written: it is a device"},
      {"a frame that is the touch script",
       {"--touch-script", (work_ / "captures" / "frame_00030.png").string(), "--capture",
        (work_ / "captures").string()},
       "game: the capture folder " + (work_ / "captures").string() +
           " cannot be used: frame_00030.png in it: it is the touch script " +
           (work_ / "captures" / "frame_00030.png").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path documents = Documents(c.name);
    std::vector<std::string> arguments = inputs;
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ExpectRefusedWithOneLine(Run(documents, arguments), c.line);
    EXPECT_TRUE(FileText(pack) == pack_bytes) << "the pack is as it was";
    EXPECT_EQ(FileText(work_ / "script.touches"), "# no touches\n");
    EXPECT_EQ(FileText(work_ / "captures" / "frame_00030.png"), "# no touches\n");
    EXPECT_EQ(FileText(work_ / "ca.pem"), "certificates");
    EXPECT_FALSE(std::filesystem::exists(documents / "in-use.lock")) << "refused before anything is made";
  }
}

TEST_F(HostileFiles, AnEventLogNamingTheGamesOwnLockDescriptorIsRefusedAndTheLockKept) {
  // Which number the lock's descriptor gets depends on what the start opened before it: each is
  // tried until one is found to be the lock.
  int lock_found = 0;
  for (int descriptor = 3; descriptor <= 9 && lock_found == 0; ++descriptor) {
    SCOPED_TRACE(descriptor);
    const std::filesystem::path documents = Documents("descriptor_" + std::to_string(descriptor));
    const std::string event_log = "/dev/fd/" + std::to_string(descriptor);
    const game_process::Ended ended = Run(documents, {"--event-log", event_log});
    ASSERT_TRUE(ended.ended) << ended.output;
    EXPECT_EQ(ended.status, 2) << ended.output;
    EXPECT_EQ(std::count(ended.output.begin(), ended.output.end(), '\n'), 1) << ended.output;
    if (ended.output == "game: the event log " + event_log + " cannot be used: it is the game's own " +
                            (documents / "in-use.lock").string() + "\n")
      ++lock_found;
    // Made when the start took the lock (a descriptor refused before it was taken leaves none).
    if (std::filesystem::exists(documents / "in-use.lock")) {
      const std::string lock = FileText(documents / "in-use.lock");
      EXPECT_TRUE(!lock.empty() && lock.back() == '\n' &&
                  std::all_of(lock.begin(), lock.end() - 1, [](char c) { return c >= '0' && c <= '9'; }))
          << "the lock still holds its process id: " << lock;
    }
  }
  EXPECT_EQ(lock_found, 1);
}

TEST_F(HostileFiles, AStartSaysOnceWhatLockItWaitsForAndRemovesWhatWritesKilledMidWayLeft) {
  const std::filesystem::path documents = Documents("locked");
  const std::filesystem::path stored_values = documents / ns::UserDefaults::kFileName;
  const std::filesystem::path keychain = documents / plat::Keychain::kFileName;
  // Writes killed the moment their temporary files exist: the stored values, a token in the keychain,
  // the active challenge's two files.
  const std::vector<std::function<void()>> writes{
      [&] {
        ns::UserDefaults store(stored_values);
        store.setInteger(3, "total_kicks");
        store.synchronize();
      },
      [&] {
        plat::Keychain(keychain).add(
            {"internet password", "auth.example", "api.example", "token", "default", 1u}, "a secret token");
      },
      [&] { plat::writeFileAtomically(documents / "challenge_of.xml", "<challenge/>"); },
      [&] { plat::writeFileAtomically(documents / "challenge_app.dat", "data"); },
  };
  for (const auto& write : writes) ASSERT_TRUE(test_support::killedAtFirstWrite(write));
  // Copies of their own killed the same way, of every other file the run writes in place while a
  // backup holds a second name of it: the log, the locks, the offline database and its journal, a
  // capture in frames/.
  const std::filesystem::path backup = documents.parent_path() / "backup";
  std::filesystem::create_directories(backup);
  std::filesystem::create_directories(documents / "frames");
  std::map<std::string, std::string> backed_up;
  for (const char* name : {"log.txt", "UserDefaults.json.lock", "Keychain.json.lock", "in-use.lock",
                           "rivez_offline", "rivez_offline-journal", "frames/frame_00001.png"}) {
    std::ofstream(documents / name) << "the bytes of " << name;
    std::filesystem::create_hard_link(documents / name, backup / std::filesystem::path(name).filename());
    backed_up[name] = FileText(documents / name);
    ASSERT_TRUE(test_support::killedAtFirstWrite([&] {
      plat::takeOwnCopy(documents / name, plat::OwnCopyContents::Kept);
    })) << name;
  }
  // Not a file of the run's: a person's own, left as it is.
  std::ofstream(documents / "notes.txt.tmp-Ab12Cd") << "mine";
  const auto leftovers = [&documents] {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(documents))
      count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    return count;
  };
  ASSERT_EQ(leftovers(), 12);

  // Another process's locks, held by this one (the game runs as a process of its own).
  const auto hold = [](const std::filesystem::path& file) {
    const int descriptor = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_EQ(::flock(descriptor, LOCK_EX), 0);
    return descriptor;
  };
  int held[] = {hold(stored_values), hold(keychain)};
  const game_process::Started started = game_process::Start(
      BRAMBLEHOOFBALL_PATH,
      {"--headless", "--frames", "5", "--bundle", GAME_BUNDLE_DIR, "--documents", documents.string()},
      documents.parent_path() / "output.txt");
  const std::string waits[] = {
      "plat: waiting for the lock " + stored_values.string() + ".lock, which another process holds",
      "plat: waiting for the lock " + keychain.string() + ".lock, which another process holds"};
  for (std::size_t index = 0; index < std::size(waits); ++index) {
    const auto give_up = std::chrono::steady_clock::now() + kBound;
    while (FileText(started.output).find(waits[index]) == std::string::npos &&
           std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::close(held[index]);  // the waiting start goes on
  }
  const game_process::Ended ended = game_process::Wait(started, kBound);
  ASSERT_TRUE(ended.ended) << ended.output;
  EXPECT_EQ(ended.status, 0) << ended.output;
  for (const std::string& wait : waits)
    EXPECT_EQ(game_process::Occurrences(ended.output, wait), 1) << ended.output;
  EXPECT_EQ(leftovers(), 1);
  EXPECT_EQ(FileText(documents / "notes.txt.tmp-Ab12Cd"), "mine");
  for (const auto& [name, bytes] : backed_up)
    EXPECT_EQ(FileText(backup / std::filesystem::path(name).filename()), bytes)
        << "the backup keeps " << name;
}

}  // namespace
