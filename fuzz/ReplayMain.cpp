// Replays fuzz inputs without libFuzzer: `fuzz_replay <target> <file or folder>...` passes every file
// named, or found in a folder named, once to the target's entry point. Fails for an unknown target or
// when no input was found.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzReplayTargets.h"

namespace {

void Replay(const FuzzReplayTarget& target, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  target.testOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

const FuzzReplayTarget* Find(const char* name) {
  for (const FuzzReplayTarget& target : FuzzReplayTargets()) {
    if (std::strcmp(target.name, name) == 0) return &target;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const FuzzReplayTarget* target = argc > 1 ? Find(argv[1]) : nullptr;
  if (target == nullptr) {
    std::fprintf(stderr, "usage: %s <target> <file or folder>...; the targets are:\n", argv[0]);
    for (const FuzzReplayTarget& known : FuzzReplayTargets()) std::fprintf(stderr, "  %s\n", known.name);
    return 2;
  }
  int replayed = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) {
          Replay(*target, entry.path());
          ++replayed;
        }
      }
    } else {
      Replay(*target, path);
      ++replayed;
    }
  }
  std::printf("%s: replayed %d inputs\n", target->name, replayed);
  return replayed > 0 ? 0 : 1;
}
