// Background music, 30 s of 44.1 kHz stereo Ogg Vorbis: plat::MusicPlayer's decode-and-queue path
// (libvorbisfile into OpenAL buffers queued on a streaming source of a loopback device, mixed as it
// goes) against plain ov_read of the whole file into memory, in the same run. The third benchmark
// mixes the same length from one static buffer: the share of the first that is OpenAL's mixing
// rather than the player's work. The file is made with sox and oggenc on first use.
#include <AL/al.h>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

constexpr int kSeconds = 30;
constexpr int kRate = 44100;
constexpr int kRenderFrames = plat::MusicPlayer::kChunkFrames;

// The 30 s file, or an empty path when it could not be made.
const std::filesystem::path& MusicFile() {
  static const std::filesystem::path file = []() -> std::filesystem::path {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "music_stream_bench";
    const std::filesystem::path ogg = folder / "music30.ogg";
    if (std::filesystem::exists(ogg)) return ogg;
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "music30.wav").string();
    const std::string command = "sox -q -n -r 44100 -b 16 -c 2 '" + wav + "' synth " +
                                std::to_string(kSeconds) +
                                " sine 440 sine 660 vol 0.5 && oggenc -Q -q 4 -o '" + ogg.string() + "' '" +
                                wav + "' && rm '" + wav + "'";
    return std::system(command.c_str()) == 0 ? ogg : std::filesystem::path();
  }();
  return file;
}

std::unique_ptr<plat::AudioDevice> OpenLoopback() {
  setenv("ALSOFT_DRIVERS", "null", 0);
  plat::AudioDevice::setKindForNewDevices(plat::AudioDevice::Kind::loopback);
  std::unique_ptr<plat::AudioDevice> device = plat::AudioDevice::open();
  if (device != nullptr) device->makeCurrent();
  return device;
}

void BM_OvReadIntoMemory(benchmark::State& state) {
  if (MusicFile().empty()) {
    state.SkipWithError("sox or oggenc could not make the file");
    return;
  }
  std::vector<char> pcm(static_cast<std::size_t>(kSeconds + 1) * kRate * 4);
  for (auto _ : state) {
    OggVorbis_File file;
    if (ov_fopen(MusicFile().c_str(), &file) != 0) {
      state.SkipWithError("ov_fopen failed");
      return;
    }
    std::size_t filled = 0;
    int section = 0;
    long got = 0;
    while ((got = ov_read(&file, pcm.data() + filled,
                          static_cast<int>(std::min<std::size_t>(4096, pcm.size() - filled)), 0, 2, 1,
                          &section)) > 0) {
      filled += static_cast<std::size_t>(got);
    }
    benchmark::DoNotOptimize(pcm.data());
    ov_clear(&file);
    state.counters["bytes"] = static_cast<double>(filled);
  }
}
BENCHMARK(BM_OvReadIntoMemory)->Unit(benchmark::kMillisecond);

void BM_MusicPlayerDecodeAndQueue(benchmark::State& state) {
  std::unique_ptr<plat::AudioDevice> device = OpenLoopback();
  if (MusicFile().empty() || device == nullptr) {
    state.SkipWithError("no file or no loopback device");
    return;
  }
  std::vector<int16_t> mix(static_cast<std::size_t>(kRenderFrames) * 2);
  for (auto _ : state) {
    std::string error;
    std::shared_ptr<plat::MusicPlayer> player = plat::MusicPlayer::create(MusicFile(), &error);
    if (player == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    player->play();
    int rendered = 0;
    while (player->isPlaying() && rendered < (kSeconds + 2) * kRate) {
      player->pump();
      device->render(mix.data(), kRenderFrames);
      rendered += kRenderFrames;
    }
    ns::RunLoop::main().runUntilIdle();
    state.counters["seconds_heard"] = static_cast<double>(rendered) / kRate;
  }
}
BENCHMARK(BM_MusicPlayerDecodeAndQueue)->Unit(benchmark::kMillisecond);

// The same 30 s, decoded beforehand into one static buffer, played by one source and mixed: what
// the streaming benchmark spends in OpenAL's mixer rather than in decoding and queueing.
void BM_LoopbackMixingOneSource(benchmark::State& state) {
  std::unique_ptr<plat::AudioDevice> device = OpenLoopback();
  if (device == nullptr) {
    state.SkipWithError("no loopback device");
    return;
  }
  std::vector<int16_t> pcm(static_cast<std::size_t>(kSeconds) * kRate * 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
  ALuint buffer = 0;
  ALuint source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2), kRate);
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  std::vector<int16_t> mix(static_cast<std::size_t>(kRenderFrames) * 2);
  for (auto _ : state) {
    alSourceRewind(source);
    alSourcePlay(source);
    for (int rendered = 0; rendered < kSeconds * kRate; rendered += kRenderFrames) {
      device->render(mix.data(), kRenderFrames);
    }
    benchmark::DoNotOptimize(mix.data());
  }
  alDeleteSources(1, &source);
  alDeleteBuffers(1, &buffer);
}
BENCHMARK(BM_LoopbackMixingOneSource)->Unit(benchmark::kMillisecond);

}  // namespace
