// VyrXDS: read modes, the text-to-binary conversion, and reading streams into handlers.
#include "engine/VyrXDS/VyrXDS.h"

#include <cstring>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrStreamFile.h"
#include "engine/VyrCore/streams/VyrEndian.h"
#include "engine/VyrXDS/VyrXDSDefinitions.h"
#include "engine/VyrXDS/VyrXDSInlineWriter.h"
#include "engine/VyrXDS/VyrXDSStreamHost.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsDefinitionReader.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsFormat.h"
#include "engine/VyrXDS/XDSLiteAPI/CxdsHandle.h"

namespace {

// What a current binary file begins with: magic, version and the low byte of the configuration
// word; its definition's CRC-32 follows at byte 12.
constexpr char kBinaryPrefix[] = "XDS!0303l";
// "XDS!" gives 4 characters, "0303" 4 and "l" 1, so 9 bytes are compared and the literal's closing
// null is left out.
constexpr std::size_t kBinaryPrefixLength = 9;
// The CRC-32 starts at byte 12 and takes 4 bytes, so 16 bytes are all the staleness check has to
// read.
constexpr std::size_t kBinaryHeaderLength = 16;

VyrFilePath WithExtension(const VyrFilePath& path, const char* extension) {
  VyrFilePath changed(path);
  changed.SetExtension(extension);
  return changed;
}

// Takes the two words as the high and low halves of one number, so times compare as plain
// integers: words 1 and 0 give 4,294,967,296, above words 0 and 4,294,967,295. The cast widens the
// first word before it is shifted.
uint64_t ModificationTime(const VYR_FILE_ATTRIBUTES& attributes) {
  return (static_cast<uint64_t>(attributes.driver_defined[0]) << 32) | attributes.driver_defined[1];
}

// Whether the binary file must be made again from the text file.
bool IsBinaryStale(const VyrFilePath& text, const VyrFilePath& binary, const unsigned char* dsd) {
  VYR_FILE_ATTRIBUTES binary_attributes;
  if (!VyrFileSystem::FileExists(binary) || !VyrFileSystem::GetFileAttributes(binary, binary_attributes) ||
      binary_attributes.size == 0) {
    return true;
  }
  unsigned char header[kBinaryHeaderLength] = {};
  VyrStreamFile file(binary, "rb");
  // A file shorter than 16 bytes, or one without the prefix (such as XML text stored under the
  // binary's name), is converted again.
  if (file.Read(reinterpret_cast<char*>(header), sizeof header) != sizeof header ||
      std::memcmp(header, kBinaryPrefix, kBinaryPrefixLength) != 0) {
    return true;
  }
  // A stream read without a definition carries CRC 0, as its handle does.
  const uint32_t crc =
      dsd == nullptr ? 0
                     : CxdsDefinitionReader::DefinitionCrc(dsd, CxdsDefinitionReader::kMaxDefinitionLength);
  // Checked before the times, so a binary made for another definition is remade even when it is
  // newer than the text.
  if (VyrEndian::LoadLittle32(header + 12) != crc) return true;
  VYR_FILE_ATTRIBUTES text_attributes;
  // Equal times count as current, and so does a binary whose text file gives no attributes.
  return VyrFileSystem::GetFileAttributes(text, text_attributes) &&
         ModificationTime(text_attributes) > ModificationTime(binary_attributes);
}

// Removes a binary file a failed conversion left behind, so the next read converts again.
void EraseFile(const VyrFilePath& path) {
  VyrFilePath found;
  if (!VyrFileSystem::FileExists(path, &found)) return;
  const VyrString name = found.GetPath();
  const char* driver_path = nullptr;
  VyrFileSystemDriver* driver = VyrFileSystem::GetDriverAndPath(name.c_str(), &driver_path);
  if (driver != nullptr) driver->EraseFile(driver_path);
}

int ReadOpened(int heap, const VyrFilePath& path, const unsigned char* dsd, VyrXDSNodeHandler* handler) {
  VyrStreamFile file(path, "rb");
  if (!file.IsReadReady()) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrXDS: Failed to read '%s'", path.GetPath().c_str());
    return 0;
  }
  return VyrXDS::ProcessStream(heap, file, dsd, handler);
}

// Reads the text file through an inline writer that makes the binary file.
int Convert(int heap, const VyrFilePath& text, const VyrFilePath& binary, const unsigned char* dsd,
            VyrXDSNodeHandler* handler) {
  VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_INFO, "Converting %s to %s", text.GetPath().c_str(),
              binary.GetPath().c_str());
  VyrStreamFile input(text, "rb");
  // Tested before the output is opened, because mode "wb" empties an existing binary; an
  // unreadable text file leaves it as it was.
  if (!input.IsReadReady()) {
    VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrXDS: Failed to read '%s'", text.GetPath().c_str());
    return 0;
  }
  VyrStreamFile output(binary, "wb");
  // An output that cannot be opened does not stop the load: the writer then gets null and only
  // forwards nodes to the handler.
  const bool writing = output.IsWriteReady();
  int read = 0;
  bool written = false;
  {
    // The inner scope ends the writer before the output is closed, since the writer's host holds a
    // reference to that stream.
    VyrXDSInlineWriter writer(writing ? &output : nullptr, dsd, handler);
    read = VyrXDS::ProcessStream(heap, input, dsd, &writer);
    written = writer.Finish();
  }
  output.Close();
  // A partial file could carry the right prefix, the right CRC and a fresh time, and so pass
  // IsBinaryStale at the next read. The result stays that of the read alone: a failed write costs
  // the binary, not the load.
  if (writing && (read == 0 || !written)) EraseFile(binary);
  return read;
}

}  // namespace

VyrXDS::READ_MODE VyrXDS::default_read_mode = VyrXDS::READ_MODE_AS_GIVEN;

int VyrXDS::Initialise(int /*heap*/) {
  default_read_mode = READ_MODE_AS_GIVEN;
  return 1;
}

void VyrXDS::KeepNodeData() { VyrXDSStreamHost::KeepCurrentNode(); }

long VyrXDS::LiveBlocks() { return VyrXDSStreamHost::LiveBlocks(); }

int VyrXDS::ProcessStream(int /*heap*/, VyrStream& stream, const unsigned char* dsd,
                          VyrXDSNodeHandler* handler) {
  VyrXDSStreamHost host(stream, handler);
  // Declared after the host it works through, so it is destroyed first.
  std::unique_ptr<CxdsHandle> handle = CxdsHandle::Create(host, VyrXDSDefinitions::kStreamName, dsd, 'r');
  if (handle == nullptr || !handle->Start()) return 0;
  // Nodes reach the handler while this loop runs. It ends both at the end node and on an error,
  // and Failed tells the two apart.
  while (handle->ReadRecord()) {
  }
  return handle->Failed() ? 0 : 1;
}

int VyrXDS::ProcessFile(int heap, const VyrFilePath& path, const unsigned char* dsd,
                        VyrXDSNodeHandler* handler, READ_MODE mode) {
  if (mode == READ_MODE_DEFAULT) mode = default_read_mode;
  switch (mode) {
    case READ_MODE_AS_GIVEN:
      return ReadOpened(heap, path, dsd, handler);
    case READ_MODE_PREFER_TEXT: {
      const VyrFilePath text = WithExtension(path, "xml");
      return ReadOpened(heap, VyrFileSystem::FileExists(text) ? text : path, dsd, handler);
    }
    case READ_MODE_CONVERT_BESIDE_TEXT:
    case READ_MODE_CONVERT_AT_PATH: {
      VyrFilePath text;
      // The comparison is case-sensitive, so a path ending in "XDS" is read as given. `text`
      // receives the place where the sibling was found, from which mode 2 derives the binary's
      // path.
      if (std::strcmp(path.GetExtensionRaw(), "xds") != 0 ||
          !VyrFileSystem::FileExists(WithExtension(path, "xml"), &text)) {
        return ReadOpened(heap, path, dsd, handler);
      }
      const VyrFilePath binary = mode == READ_MODE_CONVERT_BESIDE_TEXT ? WithExtension(text, "xds") : path;
      if (!IsBinaryStale(text, binary, dsd)) return ReadOpened(heap, binary, dsd, handler);
      return Convert(heap, text, binary, dsd, handler);
    }
    default:
      VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrXDS: Unhandled read mode %d", static_cast<int>(mode));
      return 0;
  }
}
