// The game's own build against hostile files where it reads its own: the stored values, the
// keychain, the server settings and a touch script as a FIFO, a link to /dev/zero, a file past its
// bound, a folder or a link that cannot be followed. Each stops the start within a generous bound,
// with status 2 and one line naming the file and what is wrong, and is left as it was. And outputs
// that would write over the game's own files (the event log or capture folder named into the
// documents folder, by its path or through a link) are refused the same way before anything is
// written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/app/ServerSettingsOptions.h"
#include "platform/gfx/TouchSource.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/system/Keychain.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/TimedRun.h"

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
  timed_run::Ended Run(const std::filesystem::path& documents, std::vector<std::string> arguments) const {
    const std::vector<std::string> common{"--headless",  "--frames",        "5", "--bundle", GAME_BUNDLE_DIR,
                                          "--documents", documents.string()};
    arguments.insert(arguments.begin(), common.begin(), common.end());
    return timed_run::WaitWithin(
        timed_run::Start(BRAMBLEHOOFBALL_PATH, arguments, documents.parent_path() / "output.txt"), kBound);
  }

  std::filesystem::path work_;
};

void ExpectRefusedWithOneLine(const timed_run::Ended& ended, const std::string& line) {
  ASSERT_TRUE(ended.ended) << "still running after " << kBound.count() << " s\n" << ended.output;
  EXPECT_EQ(ended.status, 2) << ended.output;
  EXPECT_EQ(ended.output, line + "\n");
}

// A hostile file: how it is made at a path, and what the refusal says of it.
struct Hostile {
  const char* name;
  std::function<void(const std::filesystem::path&, std::size_t bound)> make;
  std::function<std::string(std::size_t bound)> reason;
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
       [](std::size_t) { return std::string("it is a device"); }},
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
       [](std::size_t) { return std::string("Too many levels of symbolic links"); }},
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
  };
  const auto none = [](const std::filesystem::path&) { return std::vector<std::string>{}; };
  const Reader readers[] = {
      {"stored_values",
       [](const std::filesystem::path& documents) { return documents / "UserDefaults.json"; }, none,
       [](const std::filesystem::path& file) {
         return "game: the stored values " + file.string() + " cannot be used: ";
       },
       ns::UserDefaults::kMaximumFileBytes},
      {"keychain",
       [](const std::filesystem::path& documents) { return documents / plat::Keychain::kFileName; }, none,
       [](const std::filesystem::path& file) {
         return "game: the keychain " + file.string() + " cannot be used: ";
       },
       plat::Keychain::kMaximumFileBytes},
      {"server_settings",
       [](const std::filesystem::path& documents) { return documents / ServerSettingsOptions::kFileName; },
       none,
       [](const std::filesystem::path& file) {
         return "game: the server settings " + file.string() + ": cannot be used: ";
       },
       ServerSettingsOptions::kMaximumFileBytes},
      {"touch_script",
       [](const std::filesystem::path& documents) { return documents.parent_path() / "script.touches"; },
       [](const std::filesystem::path& file) {
         return std::vector<std::string>{"--touch-script", file.string()};
       },
       [](const std::filesystem::path& file) {
         return "plat: TouchSource: cannot read script " + file.string() + ": ";
       },
       plat::TouchSource::kMaximumScriptBytes},
  };
  for (const Reader& reader : readers) {
    for (const Hostile& hostile : HostileKinds()) {
      SCOPED_TRACE(std::string(reader.name) + " " + hostile.name);
      const std::filesystem::path documents = Documents(std::string(reader.name) + "_" + hostile.name);
      const std::filesystem::path file = reader.file(documents);
      hostile.make(file, reader.bound);
      const auto type = std::filesystem::symlink_status(file).type();
      const timed_run::Ended ended = Run(documents, reader.arguments(file));
      ExpectRefusedWithOneLine(ended, reader.line(file) + hostile.reason(reader.bound));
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
    std::string line;
    for (const char* at = c.line; *at != '\0'; ++at) {
      if (*at == '@')
        line += documents.string();
      else if (*at == '%')
        line += documents.parent_path().string();
      else
        line += *at;
    }
    ExpectRefusedWithOneLine(Run(documents, arguments), line);
    EXPECT_EQ(FileText(documents / "UserDefaults.json"), stored);
    for (const char* never : {"in-use.lock", "server.json", "Keychain.json", "frames"})
      EXPECT_FALSE(std::filesystem::exists(documents / never)) << never;
  }
}

}  // namespace
