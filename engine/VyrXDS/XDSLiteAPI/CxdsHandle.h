// CxdsHandle: one data stream being read or written against a stream definition.
//
// Life cycle:
//   Create (definition loaded) -> Start (header read or written)
//     reading: ReadRecord ... until it returns false (end node, error) -> destroyed
//     writing: StartRecord / WriteNode / EndRecord ... -> EndStream -> destroyed
// Reading recognises the form by its first bytes ("XDS!0303": binary; otherwise an XML
// declaration: text); writing takes the form from Start. Destroying a writing handle ends its
// stream first.
//
// Errors go to the host's error callback; the call that met one returns false (Create: null).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitions.h"

class CxdsBinaryReader;
class CxdsBuffer;
class CxdsDefinitionReader;
class CxdsEntry;
class CxdsHost;
class CxdsWriter;
class CxdsXmlReader;

class CxdsHandle {
 public:
  enum class Form { kBinary, kText };

  // A handle for the stream `name` over `host`, in mode 'r' (read) or 'w' (write; any other mode
  // is reported as "Invalid read/write mode" and reads). `definition`, when not null, is a whole
  // stream definition ending with the end kind; it is loaded at once. Null when it fails to load.
  static std::unique_ptr<CxdsHandle> Create(CxdsHost& host, const char* name, const uint8_t* definition,
                                            char mode);
  ~CxdsHandle();
  CxdsHandle(const CxdsHandle&) = delete;
  CxdsHandle& operator=(const CxdsHandle&) = delete;

  // Reading: checks the header. Writing: writes the header in `form`.
  bool Start(Form form = Form::kBinary);

  // Reads one top-level node with everything under it; true while more may follow.
  bool ReadRecord();
  // Whether reading stopped on an error rather than at the end node.
  bool Failed() const { return failed_; }
  bool IsEnded() const { return ended_; }

  bool StartRecord(uint16_t id);
  bool WriteNode(uint16_t id, const void* data, std::size_t count);
  bool EndRecord();
  // Writing: closes an open record and ends the output. Marks the handle ended either way.
  bool EndStream();

  // The entry with this id (declared or built-in), or null.
  const CxdsEntry* FindEntry(uint16_t id) const;
  const CxdsDefinitions& Definitions() const { return definitions_; }

  // Texts the text writer puts into its prologue: an xml-stylesheet reference and a comment
  // naming the definition. Both empty unless set; they apply to every handle.
  static void SetExtraData(const char* stylesheet, const char* definition_name);

 private:
  CxdsHandle(CxdsHost& host, const char* name, bool reading);
  bool StartReading();
  bool StartWriting(Form form);
  bool Fail(const char* message);
  // Records a failed write; returns `succeeded`.
  bool Track(bool succeeded);
  // Reports a misuse unless the handle is an open writing handle.
  bool IsWritable();

  CxdsHost& host_;
  CxdsDefinitions definitions_;
  std::unique_ptr<CxdsDefinitionReader> definition_reader_;
  std::unique_ptr<CxdsBuffer> buffer_;
  std::unique_ptr<CxdsBinaryReader> binary_reader_;
  std::unique_ptr<CxdsXmlReader> text_reader_;
  std::unique_ptr<CxdsWriter> writer_;
  bool reading_;
  bool started_ = false;
  bool ended_ = false;
  bool failed_ = false;
};
