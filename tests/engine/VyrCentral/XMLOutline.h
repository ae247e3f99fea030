// The outline of an XML document as Python's xml.etree parses it (xml_outline.py): the streamer
// tests check what they write with a parser that shares nothing with the engine's.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace xml_outline {

// One line per element ("tag" or "tag=text", two spaces per level), or "" when Python could not
// parse the document.
inline std::string Outline(const std::string& document) {
  file_test::TempDirectory directory;
  const std::string path = directory / "document.xml";
  file_test::WriteWholeFile(path, document);
  const std::string command = "/usr/bin/python3 -B " + std::string(TEST_SOURCE_DIR) +
                              "/tests/engine/VyrCentral/xml_outline.py " + path;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return "";
  }
  std::string output;
  char chunk[4096];
  for (std::size_t got; (got = fread(chunk, 1, sizeof(chunk), pipe)) > 0;) output.append(chunk, got);
  if (pclose(pipe) != 0) return "";
  return output;
}

}  // namespace xml_outline
