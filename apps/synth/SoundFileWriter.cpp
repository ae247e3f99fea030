// SoundFileWriter: see SoundFileWriter.h.
#include "apps/synth/SoundFileWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "apps/assettext/AssetSource.h"

namespace {

// Turns a sample buffer into a complete file image in memory and hands it to AssetSource in one
// write. The WAVE path writes a fixed header and then rounded 16-bit samples. The Vorbis path
// feeds blocks of frames to the encoder, whose packets go into an Ogg stream and come out as pages
// appended to the image. A refusal by the encoder therefore comes before the output path is
// touched.
constexpr int kOggSerial = 0x424F4F54;
constexpr long kFramesPerBlock = 1024;

// Lowest byte first, whatever the host's order: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void Little(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The page only points into the stream's own storage, so it is copied before the next call on that
// stream.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Owns the encoder's structures for one file.
class VorbisEncoder {
 public:
  VorbisEncoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  // The flags keep a refused Encode from clearing structures that were never set up. The block
  // goes before the dsp state it was made from, and the info, which that state refers to, goes
  // last.
  ~VorbisEncoder() {
    if (stream_started_) ogg_stream_clear(&stream_);
    if (analysis_started_) {
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  // Meant for one call per object, since it sets up the members that the destructor clears once.
  bool Encode(const SampleBuffer& sound, float quality, std::string& out) {
    if (vorbis_encode_init_vbr(&info_, static_cast<long>(sound.channels), static_cast<long>(sound.rate),
                               quality) != 0) {
      return false;
    }
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    analysis_started_ = true;
    ogg_stream_init(&stream_, kOggSerial);
    stream_started_ = true;
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    // Vorbis needs these three headers first, in this order. The flush after them ends the page
    // early so that audio starts on a fresh one.
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) AppendPage(out, page);

    const uint64_t frames = sound.Frames();
    for (uint64_t first = 0; first < frames; first += kFramesPerBlock) {
      const long count = static_cast<long>(std::min<uint64_t>(kFramesPerBlock, frames - first));
      // The encoder lends one array per channel, so the interleaved samples are split apart here.
      float** buffer = vorbis_analysis_buffer(&dsp_, count);
      for (long frame = 0; frame < count; ++frame) {
        for (uint32_t channel = 0; channel < sound.channels; ++channel) {
          buffer[channel][frame] =
              sound.samples[(first + static_cast<uint64_t>(frame)) * sound.channels + channel];
        }
      }
      vorbis_analysis_wrote(&dsp_, count);
      Drain(out);
    }
    // A count of zero marks the end of the sound; the encoder then releases its last blocks and
    // flags the final packet.
    vorbis_analysis_wrote(&dsp_, 0);
    Drain(out);
    while (ogg_stream_flush(&stream_, &page) != 0) AppendPage(out, page);
    return true;
  }

 private:
  // Must run after each vorbis_analysis_wrote: it empties the encoder of ready blocks, then of
  // packets, then of full pages. A partly filled page stays in the stream for a later call or the
  // closing flush.
  void Drain(std::string& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) AppendPage(out, page);
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool analysis_started_ = false;
  bool stream_started_ = false;
};

}  // namespace

bool SoundFileWriter::WriteWave(const std::string& path, const SampleBuffer& sound, std::string& error) {
  const auto data_bytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Little(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  Little(out, 16, 4);
  Little(out, 1, 2);  // linear PCM
  Little(out, sound.channels, 2);
  Little(out, sound.rate, 4);
  Little(out, sound.rate * sound.channels * 2, 4);
  Little(out, sound.channels * 2, 2);
  Little(out, 16, 2);
  out += "data";
  Little(out, data_bytes, 4);
  for (float sample : sound.samples) {
    // Scaling by 32767 keeps both ends within 16 bits: -1 gives -32767 and 0.5 gives 16384.
    const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    Little(out, static_cast<uint16_t>(value), 2);
  }
  return AssetSource::WriteFile(path, out, error);
}

bool SoundFileWriter::WriteVorbis(const std::string& path, const SampleBuffer& sound, float quality,
                                  std::string& error) {
  std::string out;
  VorbisEncoder encoder;
  if (!encoder.Encode(sound, quality, out)) {
    error = "the Vorbis encoder refused " + std::to_string(sound.channels) + " channels at " +
            std::to_string(sound.rate) + " Hz";
    return false;
  }
  return AssetSource::WriteFile(path, out, error);
}
