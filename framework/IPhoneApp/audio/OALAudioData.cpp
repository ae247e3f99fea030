// OALAudioData: whole-file read and decode, logging each failing step as the device build did.
#include "framework/IPhoneApp/audio/OALAudioData.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "platform/audio/AudioDecoder.h"

namespace {

// Turns a sound file into 16-bit samples in memory. ReadWholeFile fetches the bytes, and Load
// opens a decoder on them, checks the channel count, decodes and fills in the OpenAL format. A
// failed step returns nothing, while a short decode gives a warning and keeps the frames that
// arrived.
std::optional<std::vector<uint8_t>> ReadWholeFile(const VyrFilePath& path) {
  VyrFile* file = VyrFileSystem::OpenFile(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes(VyrFileSystem::GetFileSize(file));
  // An empty file skips the read and returns an empty vector, not nothing, so it is left to the
  // decoder and not logged as missing.
  const uint32_t read =
      bytes.empty() ? 0 : VyrFileSystem::Read(bytes.data(), 1, static_cast<uint32_t>(bytes.size()), file);
  VyrFileSystem::CloseFile(file);
  // Cuts off the tail that a short read left unfilled.
  bytes.resize(read);
  return bytes;
}

}  // namespace

std::optional<OALAudioData> OALAudioData::Load(const VyrFilePath& path) {
  const std::optional<std::vector<uint8_t>> file = ReadWholeFile(path);
  if (!file) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR, "OpenAL: %s no such file", path.GetPath().c_str());
    return std::nullopt;
  }
  int32_t status = 0;
  std::optional<plat::AudioDecoder> decoder = plat::AudioDecoder::open(*file, &status);
  if (!decoder) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR,
                "MyGetOpenALAudioData: AudioFileOpenWithCallbacks FAILED, Error = %ld\n",
                static_cast<long>(status));
    return std::nullopt;
  }
  // Checked before decoding, because the format choice below knows just mono and stereo.
  if (decoder->fileFormat().channels > 2) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR,
                "MyGetOpenALAudioData - Unsupported Format, channel count is greater than stereo\n");
    return std::nullopt;
  }
  const int64_t expected = decoder->lengthFrames();
  OALAudioData data;
  // One entry per channel and frame: 1000 stereo frames need 2000 samples, which ByteSize reports
  // as 4000 bytes.
  data.samples.resize(static_cast<std::size_t>(decoder->framesPresent()) * decoder->fileFormat().channels);
  int64_t read = 0;
  status = decoder->read(data.samples.data(), expected, &read);
  if (status != plat::AudioDecoder::kStatusNoError) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR, "MyGetOpenALAudioData: ExtAudioFileRead FAILED, Error = %ld",
                static_cast<long>(status));
    return std::nullopt;
  }
  if (read != expected) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_WARN, "MyGetOpenALAudioData: read frames: %ld expecting(%ld)\n",
                static_cast<long>(read), static_cast<long>(expected));
  }
  // Trimmed to the frames decoded, so that ByteSize does not pass trailing zeros to OpenAL as
  // sound.
  data.samples.resize(static_cast<std::size_t>(read) * decoder->fileFormat().channels);
  data.format = decoder->fileFormat().channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  data.frequency = static_cast<ALsizei>(decoder->fileFormat().sampleRate);
  return data;
}
