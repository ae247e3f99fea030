// CxdsHandle: creation, header checks and the dispatch to the readers and writers of each form.
#include "engine/VyrXDS/XDSLiteAPI/CxdsHandle.h"

#include <cstring>

#include "engine/VyrCore/streams/VyrEndian.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsBinaryReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsBinaryWriter.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsBuffer.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHost.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsXmlWriter.h"

namespace {

// Set once by the user and read by every text writer.
struct ExtraData {
  VyrString stylesheet;
  VyrString definition_name;
};

// The function-local static is built on first use, so the texts can be set before any handle
// exists, even while other globals are still being initialised.
ExtraData& Extra() {
  static ExtraData extra;
  return extra;
}

// Looks at the first byte in memory of a 16-bit 1: it is 1 when the low byte is stored first and 0
// otherwise.
bool IsLittleEndianHost() {
  const uint16_t probe = 1;
  uint8_t first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

}  // namespace

void CxdsHandle::SetExtraData(const char* stylesheet, const char* definition_name) {
  Extra().stylesheet = stylesheet == nullptr ? "" : stylesheet;
  Extra().definition_name = definition_name == nullptr ? "" : definition_name;
}

// The definition reader is given this handle's own definitions_, which is declared before it and
// therefore outlives it.
CxdsHandle::CxdsHandle(CxdsHost& host, const char* name, bool reading) : host_(host), reading_(reading) {
  definitions_.SetStreamName(name == nullptr ? "" : name);
  definition_reader_ = std::make_unique<CxdsDefinitionReader>(host_, definitions_);
}

std::unique_ptr<CxdsHandle> CxdsHandle::Create(CxdsHost& host, const char* name, const uint8_t* definition,
                                               char mode) {
  // Checked before anything is built, because PackFixedPart and UnpackFixedPart are written for
  // little-endian hosts.
  if (!IsLittleEndianHost()) {
    host.Error("Badly configured byte order");
    return nullptr;
  }
  if (mode != 'r' && mode != 'w') host.Error("Invalid read/write mode");
  std::unique_ptr<CxdsHandle> handle(new CxdsHandle(host, name, mode != 'w'));
  if (definition != nullptr) {
    // Only a definition whose header is sound is walked to its end kind; any other is refused by
    // its header check.
    std::size_t length = cxds::kDefinitionHeaderSize;
    if (std::memcmp(definition, cxds::kMagic, 4) == 0 && definition[6] == '0' && definition[7] == '3') {
      // The caller passes no length, so it has to be measured from the bytes, with a cap on how
      // far the walk may go. A result of 0 falls back to the 12 header bytes.
      length =
          CxdsDefinitionReader::MeasureDefinition(definition, CxdsDefinitionReader::kMaxDefinitionLength);
      if (length == 0) length = cxds::kDefinitionHeaderSize;
    }
    // Returning null also destroys the new handle; its destructor writes nothing because the
    // stream has not started.
    if (!handle->definition_reader_->LoadDefinition(definition, length)) return nullptr;
  }
  return handle;
}

CxdsHandle::~CxdsHandle() {
  // Runs while writer_ and buffer_ still exist, as members are destroyed only after this body.
  // failed_ is not consulted, so a stream with an earlier write error is ended too.
  if (!reading_ && started_ && !ended_) EndStream();
}

bool CxdsHandle::Fail(const char* message) {
  host_.Error(message);
  failed_ = true;
  return false;
}

const CxdsEntry* CxdsHandle::FindEntry(uint16_t id) const { return definitions_.FindById(id); }

// started_ is set before the header is handled, so a Start that failed cannot be repeated. A
// second call also sets failed_, which stops further reading on that handle.
bool CxdsHandle::Start(Form form) {
  if (started_) return Fail("Data stream already started");
  started_ = true;
  return reading_ ? StartReading() : StartWriting(form);
}

bool CxdsHandle::StartReading() {
  buffer_ = std::make_unique<CxdsBuffer>(host_, true);
  // The comparison has to leave the input where it was: the 16 header bytes read next begin with
  // these same 8, putting the configuration word at offset 8 and the CRC at 12.
  if (buffer_->Matches("XDS!0303")) {
    uint8_t header[cxds::kDataHeaderSize];
    if (!buffer_->Read(header, sizeof header)) return Fail("Unexpected end of input stream");
    if (VyrEndian::LoadLittle32(header + 8) != cxds::kConfigurationWord) {
      failed_ = true;
      return false;
    }
    // Ties the data to the exact definition it was written with, since ids and layouts mean
    // nothing under another one. DefinitionCrc stays 0 until a definition has been closed.
    if (VyrEndian::LoadLittle32(header + 12) != definitions_.DefinitionCrc())
      return Fail("DSD Version mismatch");
    binary_reader_ = std::make_unique<CxdsBinaryReader>(host_, *buffer_, definitions_, *definition_reader_);
    return true;
  }
  text_reader_ = std::make_unique<CxdsXmlReader>(host_, *buffer_, definitions_);
  if (!text_reader_->ReadHeader()) {
    failed_ = true;
    return false;
  }
  return true;
}

// The form matters only here; later calls go through the common CxdsWriter interface. The extra
// texts are taken at this point, so they have to be set before Start.
bool CxdsHandle::StartWriting(Form form) {
  buffer_ = std::make_unique<CxdsBuffer>(host_, false);
  if (form == Form::kBinary) {
    writer_ = std::make_unique<CxdsBinaryWriter>(host_, *buffer_, definitions_);
  } else {
    writer_ = std::make_unique<CxdsXmlWriter>(host_, *buffer_, definitions_, Extra().stylesheet,
                                              Extra().definition_name);
  }
  if (!writer_->WriteHeader()) {
    failed_ = true;
    return false;
  }
  return true;
}

bool CxdsHandle::ReadRecord() {
  // These tests also guarantee a reader: a successful Start creates one of the two, and a failed
  // one sets failed_. That is why text_reader_ is used below without a null check.
  if (!reading_ || !started_ || ended_ || failed_) return false;
  using Result = CxdsBinaryReader::Result;
  Result result = Result::kFailed;
  if (binary_reader_ != nullptr) {
    result = binary_reader_->ReadNode();
  } else {
    // Translates the text reader's results into the binary reader's, so one set of rules below
    // serves both forms; kFailed keeps the initial value.
    switch (text_reader_->ReadNode()) {
      case CxdsXmlReader::Result::kMore:
        result = Result::kMore;
        break;
      case CxdsXmlReader::Result::kEnd:
        result = Result::kEnd;
        break;
      case CxdsXmlReader::Result::kFailed:
        break;
    }
  }
  // Both outcomes return false and block further reads; only failed_ lets the caller tell an error
  // from the normal end.
  if (result == Result::kEnd) ended_ = true;
  if (result == Result::kFailed) failed_ = true;
  return result == Result::kMore;
}

// failed_ is only ever set, so Failed keeps reporting an earlier error after later writes succeed.
bool CxdsHandle::Track(bool succeeded) {
  if (!succeeded) failed_ = true;
  return succeeded;
}

bool CxdsHandle::IsWritable() {
  if (!reading_ && writer_ != nullptr && !ended_) return true;
  host_.Error("Data stream is not open for writing");  // a misuse, which leaves the stream as it was
  return false;
}

// A misuse stops at IsWritable and never reaches Track, so failed_ is untouched; the other write
// calls follow the same pattern.
bool CxdsHandle::StartRecord(uint16_t id) { return IsWritable() && Track(writer_->StartRecord(id)); }

bool CxdsHandle::WriteNode(uint16_t id, const void* data, std::size_t count) {
  return IsWritable() && Track(writer_->WriteNode(id, data, count));
}

bool CxdsHandle::EndRecord() { return IsWritable() && Track(writer_->EndRecord()); }

bool CxdsHandle::EndStream() {
  // Must be evaluated before ended_ is set, or the writer would never be closed. A reading handle
  // gets true, while a second call on a writing handle gets false and does not reach the writer
  // again.
  const bool writable = !reading_ && writer_ != nullptr && !ended_;
  ended_ = true;
  return writable ? Track(writer_->EndStream()) : reading_;
}
