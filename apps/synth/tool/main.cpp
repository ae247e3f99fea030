// synth: writes the sounds of a sound list as files in a folder. Statements:
//
//   tone|sweep|noise <name.wav> duration= frequency= end_frequency= decay= volume= seed= rate= channels=
//   music <name.ogg> length= tempo= volume= key= rate= channels= quality=
//   chants <name.ogg> bounds=<seconds,seconds,...> volume= seed= rate= channels= quality=
//
// Effects (see EffectSynth.h) are 16-bit WAVE; music (see MusicSynth.h) and chants (see
// ChantSynth.h) are Ogg Vorbis whatever the file name says. Rates default to 22,050 Hz for effects
// and 44,100 Hz for music and chants, channels to 1 and 2. Errors go to
// standard error and make the exit status 1.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/assettext/AssetOptions.h"
#include "apps/assettext/AssetSource.h"
#include "apps/synth/ChantSynth.h"
#include "apps/synth/EffectSynth.h"
#include "apps/synth/MusicSynth.h"
#include "apps/synth/SoundFileWriter.h"

namespace {

// "0,3.5,9.9" -> {0, 3.5, 9.9}; false for an empty list or a word that is not a number.
bool ParseBounds(const std::string& text, std::vector<float>& bounds) {
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    float value = 0.0f;
    if (!AssetSource::ParseFloat(text.substr(at, comma - at), value)) return false;
    bounds.push_back(value);
    at = comma + 1;
  }
  return !bounds.empty();
}

bool MakeChants(AssetOptions& options, SampleBuffer& sound, std::string& error) {
  ChantSettings settings;
  const std::string bounds = options.Text("bounds", "");
  settings.volume = options.Float("volume", settings.volume);
  settings.seed = static_cast<uint32_t>(options.Int("seed", 1));
  if (!options.Check(error)) return false;
  if (!ParseBounds(bounds, settings.bounds) || !ChantSynth::Make(settings, sound)) {
    error = "bounds must be two or more rising seconds within 0..600";
    return false;
  }
  return true;
}

bool MakeSound(const AssetSourceLine& line, const std::string& folder, std::string& error) {
  if (line.words.size() < 2) {
    error = "a sound needs a kind and a file name";
    return false;
  }
  const std::string& kind = line.words[0];
  const std::string path = folder + "/" + line.words[1];
  const bool is_music = kind == "music" || kind == "chants";
  AssetOptions options(line.words, 2);
  SampleBuffer sound;
  const int32_t rate = options.Int("rate", is_music ? 44100 : 22050);
  const int32_t channels = options.Int("channels", is_music ? 2 : 1);
  if (rate < 8000 || rate > 96000 || channels < 1 || channels > 2) {
    error = "rate must be 8000..96000 Hz and channels 1 or 2";
    return false;
  }
  sound.rate = static_cast<uint32_t>(rate);
  sound.channels = static_cast<uint32_t>(channels);
  if (kind == "chants") {
    const float quality = options.Float("quality", 0.0f);
    return MakeChants(options, sound, error) && SoundFileWriter::WriteVorbis(path, sound, quality, error);
  }
  if (is_music) {
    MusicSettings settings;
    settings.length = options.Float("length", settings.length);
    settings.tempo = options.Float("tempo", settings.tempo);
    settings.volume = options.Float("volume", settings.volume);
    settings.key = options.Int("key", settings.key);
    const float quality = options.Float("quality", 0.0f);
    if (!options.Check(error)) return false;
    if (!MusicSynth::Make(settings, sound)) {
      error = "length must be 1..600 s and tempo 30..300";
      return false;
    }
    return SoundFileWriter::WriteVorbis(path, sound, quality, error);
  }
  EffectSettings settings;
  settings.shape = kind;
  settings.duration = options.Float("duration", settings.duration);
  settings.frequency = options.Float("frequency", settings.frequency);
  settings.end_frequency = options.Float("end_frequency", settings.end_frequency);
  settings.decay = options.Float("decay", settings.decay);
  settings.volume = options.Float("volume", settings.volume);
  settings.seed = static_cast<uint32_t>(options.Int("seed", 1));
  if (!options.Check(error)) return false;
  if (!EffectSynth::Make(settings, sound)) {
    error = "unknown kind " + kind + " or a duration outside 0.01..10 s";
    return false;
  }
  return SoundFileWriter::WriteWave(path, sound, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: synth <list.txt> <folder>\n");
    return 2;
  }
  std::string text;
  std::string error;
  if (!AssetSource::ReadFile(argv[1], text, error)) {
    std::fprintf(stderr, "synth: %s\n", error.c_str());
    return 1;
  }
  for (const AssetSourceLine& line : AssetSource::Split(text)) {
    if (!MakeSound(line, argv[2], error)) {
      std::fprintf(stderr, "synth: %s: line %d: %s\n", argv[1], line.number, error.c_str());
      return 1;
    }
  }
  return 0;
}
