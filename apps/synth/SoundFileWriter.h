// SoundFileWriter: writes synthesised sound as a 16-bit PCM WAVE file or as Ogg Vorbis (libvorbisenc,
// variable bit rate at a quality of -0.1..1). The Ogg stream has a fixed serial number and no time
// or user comment, so equal samples give equal files; its last page's granule position is the
// frame count, so players report exactly the length asked for.
#pragma once

#include <string>

#include "apps/synth/SampleBuffer.h"

class SoundFileWriter {
 public:
  SoundFileWriter() = delete;

  static bool WriteWave(const std::string& path, const SampleBuffer& sound, std::string& error);
  static bool WriteVorbis(const std::string& path, const SampleBuffer& sound, float quality,
                          std::string& error);
};
