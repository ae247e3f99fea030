// podwrite: generates a POD model from its text form (see PodSource.h).
//
//   podwrite <source.txt> <output.pod>
//
// Errors go to standard error, write nothing and make the exit status 1.
#include <cstdio>
#include <string>

#include "apps/assettext/AssetSource.h"
#include "apps/podwrite/PodFileWriter.h"
#include "apps/podwrite/PodSource.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: podwrite <source.txt> <output.pod>\n");
    return 2;
  }
  std::string text;
  std::string bytes;
  std::string error;
  PodScene scene;
  if (!AssetSource::ReadFile(argv[1], text, error) || !PodSource::Parse(text, scene, error) ||
      !PodFileWriter::Write(scene, bytes, error) || !AssetSource::WriteFile(argv[2], bytes, error)) {
    std::fprintf(stderr, "podwrite: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
