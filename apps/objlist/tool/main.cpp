// objlist: writes a level's object-list file from its text form (see ObjectListSource.h).
//
//   objlist <source.txt> <output.bin>
//
// Errors (a malformed statement, a name too long for its field) go to standard error, write
// nothing and make the exit status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/assettext/AssetSource.h"
#include "apps/objlist/ObjectListSource.h"
#include "apps/objlist/ObjectListWriter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: objlist <source.txt> <output.bin>\n");
    return 2;
  }
  std::string text;
  std::string bytes;
  std::string error;
  std::vector<ObjectListEntry> entries;
  if (!AssetSource::ReadFile(argv[1], text, error) || !ObjectListSource::Parse(text, entries, error) ||
      !ObjectListWriter::Write(entries, bytes, error) || !AssetSource::WriteFile(argv[2], bytes, error)) {
    std::fprintf(stderr, "objlist: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
