// OALAudioData: one sound-effect file read through the engine file system and decoded to 16-bit
// PCM for an OpenAL buffer (mono or stereo). Failures log their line on the sound channel and give
// nothing back, so the caller makes no buffer.
//
// Threads: any; the engine file system serialises its own tables.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/VyrCore/files/VyrFilePath.h"

struct OALAudioData {
  std::vector<int16_t> samples;  // interleaved, frames read times channels
  ALenum format = AL_FORMAT_MONO16;
  ALsizei frequency = 0;

  ALsizei ByteSize() const { return static_cast<ALsizei>(samples.size() * sizeof(int16_t)); }

  // Reads and decodes the file; nothing when it cannot be opened, is not a WAVE or CAF file of
  // PCM samples, or has more than two channels.
  static std::optional<OALAudioData> Load(const VyrFilePath& path);
};
