// xdstool: converts data-stream files between the text and the binary form for the four
// compiled-in stream definitions, and prints a definition's byte length and CRC-32. The asset
// build runs it on every data-stream source (string tables, fonts, gesture templates, credits).
//
//   xdstool info <definition>
//   xdstool binary <definition> <input> <output.xds>
//   xdstool text <definition> <input> <output.xml>
//
// <definition> is the name of a definition's record: gesture_templates, credits_text_data_entries,
// fonts or string_table. The input may be in either form. The output is written only when the
// whole input was read; errors go to standard error and make the exit status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/streams/VyrStreamMemory.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/VyrXDSInlineWriter.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"

namespace {

constexpr const char* kDefinitionNames[] = {"gesture_templates", "credits_text_data_entries", "fonts",
                                            "string_table"};

int Usage() {
  std::printf(
      "usage: xdstool info <definition>\n"
      "       xdstool binary <definition> <input> <output.xds>\n"
      "       xdstool text <definition> <input> <output.xml>\n"
      "definitions:");
  for (const char* name : kDefinitionNames) std::printf(" %s", name);
  std::printf("\n");
  return 2;
}

bool ReadFile(const char* path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  contents = buffer.str();
  return true;
}

bool WriteFile(const char* path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

int Info(const char* name, const unsigned char* definition) {
  const std::size_t length = VyrXDSDefinitions::Length(definition);
  std::printf("%s: %zu bytes, CRC-32 0x%08x\n", name, length,
              CxdsDefinitionReader::DefinitionCrc(definition, length));
  return 0;
}

int Convert(const unsigned char* definition, const char* input_path, const char* output_path,
            CxdsHandle::Form form) {
  std::string input;
  if (!ReadFile(input_path, input)) {
    std::fprintf(stderr, "xdstool: cannot read %s\n", input_path);
    return 1;
  }
  VyrStreamMemory in(-1);
  VyrStreamMemory out(-1);
  in.Write(input.data(), input.size());
  in.Reset();
  bool converted = false;
  {
    VyrXDSInlineWriter writer(&out, definition, nullptr, form);
    converted = VyrXDS::ProcessStream(-1, in, definition, &writer) == 1;
    converted = writer.Finish() && converted;
  }
  if (!converted) {
    std::fprintf(stderr, "xdstool: %s is not a valid data stream; nothing written\n", input_path);
    return 1;
  }
  if (!WriteFile(output_path, out.RawBuffer(), out.Size())) {
    std::fprintf(stderr, "xdstool: cannot write %s\n", output_path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const char* command = argv[1];
  const unsigned char* definition = VyrXDSDefinitions::FindByRecordName(argv[2]);
  if (definition == nullptr) {
    std::fprintf(stderr, "xdstool: unknown definition %s\n", argv[2]);
    return Usage();
  }
  // Messages go to standard error, without the log's start line.
  VyrLog::Initialise("", VyrLog::kTargetCallback);
  VyrLog::log_function = [](const char* text) { std::fprintf(stderr, "%s\n", text); };
  VyrLog::EnableChannels(LOGCHANNEL_SYSTEM);
  VyrLog::EnableType(LOGTYPE_ERROR, true);
  VyrXDS::Initialise(-1);
  int status = 2;
  if (std::strcmp(command, "info") == 0 && argc == 3) {
    status = Info(argv[2], definition);
  } else if (std::strcmp(command, "binary") == 0 && argc == 5) {
    status = Convert(definition, argv[3], argv[4], CxdsHandle::Form::kBinary);
  } else if (std::strcmp(command, "text") == 0 && argc == 5) {
    status = Convert(definition, argv[3], argv[4], CxdsHandle::Form::kText);
  } else {
    status = Usage();
  }
  VyrLog::Cleanup();
  return status;
}
