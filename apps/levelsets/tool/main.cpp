// levelsets: writes the object-list files of the ladder level sets from their rule source (see
// LevelSetRules.h) into a folder, as <set>_<nnn>_objs.bin for levels 001 up to the set's count.
//
//   levelsets <rules.levelsets> <output folder>
//
// Errors (a malformed rule, a file that cannot be written) go to standard error and make the exit
// status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/assettext/AssetSource.h"
#include "apps/levelsets/LevelSetGenerator.h"
#include "apps/levelsets/LevelSetRules.h"
#include "apps/objlist/ObjectListWriter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: levelsets <rules.levelsets> <output folder>\n");
    return 2;
  }
  std::string text;
  std::string error;
  LevelSetRules rules;
  if (!AssetSource::ReadFile(argv[1], text, error) || !LevelSetRules::Parse(text, rules, error)) {
    std::fprintf(stderr, "levelsets: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  for (const LadderSet& set : rules.sets) {
    for (int level = 0; level < set.count; ++level) {
      char file_name[96];
      std::snprintf(file_name, sizeof file_name, "/%s_%03d_objs.bin", set.name.c_str(), level + 1);
      const std::string path = std::string(argv[2]) + file_name;
      std::string bytes;
      if (!ObjectListWriter::Write(LevelSetGenerator::Generate(rules, set, level), bytes, error) ||
          !AssetSource::WriteFile(path, bytes, error)) {
        std::fprintf(stderr, "levelsets: %s: %s\n", path.c_str(), error.c_str());
        return 1;
      }
    }
  }
  return 0;
}
