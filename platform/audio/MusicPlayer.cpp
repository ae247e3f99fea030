// plat::MusicPlayer: decoding with libvorbisfile and feeding an OpenAL streaming source from the
// main run loop.
#include "platform/audio/MusicPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"

namespace plat {

namespace {

// Converts a 16-bit sample level to decibels relative to full scale: 32768 gives 0, 16384 about
// -6, 1 about -90. Zero is answered before the logarithm, which would be minus infinity.
float powerOf(double level) {
  if (level <= 0.0) return MusicPlayer::kSilencePower;
  return std::max(MusicPlayer::kSilencePower, static_cast<float>(20.0 * std::log10(level / 32768.0)));
}

// Deletes a player's OpenAL objects in the context they were made in, on the main run loop; when
// that context is no longer current (it went away first) there is nothing left to delete.
void releaseOpenAlObjects(ALCcontext* context, ALuint source,
                          std::array<ALuint, MusicPlayer::kBufferCount> buffers) {
  // Captures everything by value because the destructor calls this: off the main thread the lambda
  // runs later, when the player's members may no longer exist.
  auto release = [context, source, buffers] {
    if (context == nullptr || alcGetCurrentContext() != context) return;
    alSourceStop(source);
    // Detaching the queue comes before deletion, since OpenAL refuses to delete buffers still
    // attached to a source, and it needs the source stopped first.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(MusicPlayer::kBufferCount, buffers.data());
  };
  if (ns::RunLoop::isMainThread()) {
    release();
  } else {
    ns::RunLoop::main().perform(release);
  }
}

}  // namespace

std::shared_ptr<MusicPlayer> MusicPlayer::create(const std::filesystem::path& path, std::string* error) {
  if (!AudioDevice::hasCurrentContext()) {
    *error = "no audio output is open";
    return nullptr;
  }
  std::shared_ptr<MusicPlayer> player(new MusicPlayer());
  const int opened = ov_fopen(path.c_str(), &player->file_);
  if (opened != 0) {
    *error = opened == OV_ENOTVORBIS || opened == OV_EBADHEADER || opened == OV_EVERSION
                 ? "the file is not an Ogg Vorbis stream"
                 : "the file could not be read";
    return nullptr;
  }
  // Set only after a successful open, so the destructor calls ov_clear just for a file that
  // libvorbisfile has initialised.
  player->fileOpen_ = true;
  const vorbis_info* info = ov_info(&player->file_, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2) {
    *error = "only mono and stereo music can be played";
    return nullptr;
  }
  player->channels_ = info->channels;
  player->rate_ = info->rate;
  // ov_pcm_total returns a negative code for a stream it cannot seek; that becomes 0, which also
  // turns looping off in fillPrepared and limits seeks to frame 0.
  player->totalFrames_ = std::max<ogg_int64_t>(0, ov_pcm_total(&player->file_, -1));
  // The timer holds the player weakly, otherwise the repeating callback would keep it alive and
  // the destructor, which invalidates the timer, would not run.
  std::weak_ptr<MusicPlayer> weak = player;
  player->pumpTimer_ = ns::Timer::scheduledTimer(
      kPumpInterval, true,
      [weak](ns::Timer&) {
        if (auto alive = weak.lock()) alive->pump();
      },
      ns::RunLoop::main());
  return player;
}

MusicPlayer::~MusicPlayer() {
  if (pumpTimer_) pumpTimer_->invalidate();
  if (source_ != 0) releaseOpenAlObjects(context_, source_, buffers_);
  if (fileOpen_) ov_clear(&file_);
}

// Fills one chunk with up to kChunkFrames frames of interleaved 16-bit samples from the decoder's
// position. The last chunk before the end may be shorter; false means that not one byte was
// decoded.
bool MusicPlayer::decodeChunk(Chunk& chunk) {
  chunk.samples.resize(static_cast<std::size_t>(kChunkFrames) * channels_);
  // Read before decoding, because ov_read advances the position; updatePlayedFrameLocked later
  // adds the source's offset to it.
  chunk.startFrame = ov_pcm_tell(&file_);
  std::size_t filled = 0;  // bytes
  const std::size_t capacity = chunk.samples.size() * 2;
  char* bytes = reinterpret_cast<char*>(chunk.samples.data());
  // ov_read may return far less than asked for, so it is repeated until the chunk is full. A
  // stereo chunk is 4096 * 2 samples, or 16384 bytes.
  while (filled < capacity) {
    int section = 0;
    const long got = ov_read(&file_, bytes + filled, static_cast<int>(capacity - filled),
                             std::endian::native == std::endian::big ? 1 : 0, 2, 1, &section);
    // A hole is a gap in the stream's data; decoding can go on after it, unlike the other results
    // of zero or below, which end the chunk.
    if (got == OV_HOLE) continue;
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  chunk.samples.resize(filled / 2);
  if (filled == 0) return false;
  return true;
}

// Decodes ahead until kBufferCount chunks wait or the data ends. Rewinding for a loop happens
// here, so the next pass is queued straight behind the last one. With numberOfLoops_ at 2,
// loopsLeft_ goes 2, 1, 0 over two rewinds, giving three passes; a negative count is never
// decremented.
void MusicPlayer::fillPrepared() {
  while (static_cast<int>(prepared_.size()) < kBufferCount && !endOfData_) {
    Chunk chunk;
    if (!spareSamples_.empty()) {
      chunk.samples = std::move(spareSamples_.back());
      spareSamples_.pop_back();
    }
    if (decodeChunk(chunk)) {
      prepared_.push_back(std::move(chunk));
    } else if (loopsLeft_ != 0 && totalFrames_ > 0) {
      if (loopsLeft_ > 0) --loopsLeft_;
      ov_pcm_seek(&file_, 0);
    } else {
      endOfData_ = true;
    }
  }
}

// Moves the decoder and drops what was decoded ahead. Buffers already queued in OpenAL are only
// flagged here, since this can run on any thread; the next pump that reaches the source clears
// them. The loop count starts afresh.
void MusicPlayer::seekLocked(int64_t frame) {
  frame = std::clamp<int64_t>(frame, 0, totalFrames_);
  ov_pcm_seek(&file_, frame);
  prepared_.clear();
  endOfData_ = false;
  loopsLeft_ = numberOfLoops_;
  sourceNeedsReset_ = true;
  playedFrame_ = frame;
}

bool MusicPlayer::prepareToPlay() {
  {
    std::lock_guard lock(mutex_);
    fillPrepared();
  }
  return true;
}

bool MusicPlayer::play() {
  {
    std::lock_guard lock(mutex_);
    // Only a start from stopped renews the loop count; resuming from pause keeps the loops still
    // left.
    if (!playing_ && !paused_) loopsLeft_ = numberOfLoops_;
    fillPrepared();
    playing_ = true;
    paused_ = false;
  }
  // Requested after the lock's scope ends, because pump takes the same non-recursive mutex.
  requestPump();
  return true;
}

void MusicPlayer::pause() {
  {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
  }
  requestPump();
}

void MusicPlayer::stop() {
  {
    std::lock_guard lock(mutex_);
    // The decoder runs several chunks ahead of what is heard, so the heard position is taken first
    // and the seek returns the decoder to it. Off the main thread this keeps the position last
    // recorded.
    updatePlayedFrameLocked();
    playing_ = false;
    paused_ = false;
    seekLocked(playedFrame_);
  }
  requestPump();
}

bool MusicPlayer::isPlaying() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

double MusicPlayer::currentTime() const {
  std::lock_guard lock(mutex_);
  updatePlayedFrameLocked();
  return rate_ > 0 ? static_cast<double>(playedFrame_) / static_cast<double>(rate_) : 0.0;
}

void MusicPlayer::setCurrentTime(double seconds) {
  {
    std::lock_guard lock(mutex_);
    if (!std::isfinite(seconds)) seconds = 0.0;
    seekLocked(static_cast<int64_t>(std::llround(seconds * static_cast<double>(rate_))));
  }
  requestPump();
}

double MusicPlayer::duration() const {
  std::lock_guard lock(mutex_);
  return rate_ > 0 ? static_cast<double>(totalFrames_) / static_cast<double>(rate_) : 0.0;
}

int MusicPlayer::numberOfChannels() const {
  std::lock_guard lock(mutex_);
  return channels_;
}

void MusicPlayer::setVolume(float volume) {
  {
    std::lock_guard lock(mutex_);
    // NaN, infinities and negative values become 0; gains above 1 pass through unchanged.
    volume_ = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
  }
  requestPump();
}

float MusicPlayer::volume() const {
  std::lock_guard lock(mutex_);
  return volume_;
}

void MusicPlayer::setNumberOfLoops(int loops) {
  std::lock_guard lock(mutex_);
  numberOfLoops_ = loops;
  // Applies to the current playback too, replacing the loops still left; chunks already decoded
  // past a rewind stay in place.
  loopsLeft_ = loops;
}

int MusicPlayer::numberOfLoops() const {
  std::lock_guard lock(mutex_);
  return numberOfLoops_;
}

void MusicPlayer::setMeteringEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  meteringEnabled_ = enabled;
  // Both readings go back to silence, so the power queries stop reporting old levels even if
  // updateMeters is called again.
  if (!enabled) reportedLevels_ = queuedLevels_ = Levels{};
}

bool MusicPlayer::isMeteringEnabled() const {
  std::lock_guard lock(mutex_);
  return meteringEnabled_;
}

void MusicPlayer::updateMeters() {
  std::lock_guard lock(mutex_);
  reportedLevels_ = queuedLevels_;
}

float MusicPlayer::peakPowerForChannel(int channel) const {
  std::lock_guard lock(mutex_);
  return channel >= 0 && channel < channels_ ? reportedLevels_.peak[static_cast<std::size_t>(channel)]
                                             : kSilencePower;
}

float MusicPlayer::averagePowerForChannel(int channel) const {
  std::lock_guard lock(mutex_);
  return channel >= 0 && channel < channels_ ? reportedLevels_.average[static_cast<std::size_t>(channel)]
                                             : kSilencePower;
}

void MusicPlayer::setDelegate(Delegate* delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = delegate;
}

// Computes each channel's peak and root mean square over one chunk. Samples are interleaved, so in
// stereo the right channel's frame 3 is sample 3 * 2 + 1 = 7.
MusicPlayer::Levels MusicPlayer::measure(const Chunk& chunk) const {
  Levels levels;
  const std::size_t frames = chunk.samples.size() / static_cast<std::size_t>(channels_);
  for (int channel = 0; channel < channels_; ++channel) {
    double peak = 0.0;
    double sumOfSquares = 0.0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
      // Widened before taking the magnitude, because 32768 does not fit in 16 bits.
      const double sample = std::abs(static_cast<double>(chunk.samples[frame * channels_ + channel]));
      peak = std::max(peak, sample);
      sumOfSquares += sample * sample;
    }
    const auto index = static_cast<std::size_t>(channel);
    levels.peak[index] = powerOf(peak);
    levels.average[index] = powerOf(frames > 0 ? std::sqrt(sumOfSquares / static_cast<double>(frames)) : 0.0);
  }
  return levels;
}

void MusicPlayer::requestPump() {
  std::weak_ptr<MusicPlayer> weak = weak_from_this();
  ns::RunLoop::main().perform([weak] {
    if (auto alive = weak.lock()) alive->pump();
  });
}

bool MusicPlayer::ensureSourceLocked() {
  if (source_ != 0) return true;
  // Clears any earlier error, which would otherwise be taken for a failure of alGenSources.
  alGetError();
  alGenSources(1, &source_);
  if (alGetError() != AL_NO_ERROR) {
    source_ = 0;
    return false;
  }
  alGenBuffers(kBufferCount, buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    // Undone completely, so that a nonzero source_ implies its buffers exist too, and a later pump
    // can try again.
    alDeleteSources(1, &source_);
    source_ = 0;
    return false;
  }
  context_ = alcGetCurrentContext();
  // Music is not placed in the scene: it sits on the listener.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
  freeBuffers_.assign(buffers_.begin(), buffers_.end());
  return true;
}

void MusicPlayer::resetSourceLocked() {
  alSourceStop(source_);
  // Setting buffer 0 on the stopped source releases its whole queue at once, so all buffers count
  // as free again.
  alSourcei(source_, AL_BUFFER, 0);
  queued_.clear();
  freeBuffers_.assign(buffers_.begin(), buffers_.end());
  sourceNeedsReset_ = false;
}

void MusicPlayer::unqueueProcessedLocked() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && !queued_.empty()) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    // OpenAL unqueues in the order of queueing, so the front entry is the one for this buffer;
    // queued_ must mirror the source's queue exactly.
    queued_.pop_front();
    freeBuffers_.push_back(buffer);
  }
}

void MusicPlayer::queueChunksLocked() {
  const ALenum format = channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  fillPrepared();
  while (!freeBuffers_.empty() && !prepared_.empty()) {
    Chunk& chunk = prepared_.front();
    const ALuint buffer = freeBuffers_.back();
    freeBuffers_.pop_back();
    alBufferData(buffer, format, chunk.samples.data(), static_cast<ALsizei>(chunk.samples.size() * 2),
                 static_cast<ALsizei>(rate_));
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, chunk.startFrame});
    // Measured when queued, so the meters run ahead of what is heard by the audio still in the
    // queue.
    if (meteringEnabled_) queuedLevels_ = measure(chunk);
    spareSamples_.push_back(std::move(chunk.samples));  // OpenAL copied them
    prepared_.pop_front();
    // Tops up after each chunk, so freed buffers can all be filled in one pump and a full set
    // stays decoded in reserve.
    fillPrepared();
  }
}

// The sample offset counts from the start of the first buffer still queued: a front chunk starting
// at 8192 with offset 1000 gives frame 9192. Away from the main thread or the source's context,
// the last recorded value stands.
void MusicPlayer::updatePlayedFrameLocked() const {
  if (source_ == 0 || queued_.empty() || !ns::RunLoop::isMainThread() || alcGetCurrentContext() != context_) {
    return;
  }
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  playedFrame_ = std::min<int64_t>(queued_.front().startFrame + offset, totalFrames_);
}

void MusicPlayer::pump() {
  bool finished = false;
  Delegate* delegate = nullptr;
  {
    std::lock_guard lock(mutex_);
    // A player that has not been started or paused creates no source; once one exists, stopped
    // players still pass so that the source is stopped and reset.
    const bool wanted = playing_ || paused_ || source_ != 0;
    if (!wanted || !AudioDevice::hasCurrentContext()) return;
    if (source_ != 0 && alcGetCurrentContext() != context_) return;  // its context is away
    if (!ensureSourceLocked()) return;
    // Comes before the paused and stopped branches, so a seek discards old audio in those states
    // as well.
    if (sourceNeedsReset_) resetSourceLocked();
    alSourcef(source_, AL_GAIN, volume_);
    if (paused_) {
      alSourcePause(source_);
      return;
    }
    if (!playing_) {
      alSourceStop(source_);
      return;
    }
    updatePlayedFrameLocked();
    unqueueProcessedLocked();
    // Four full buffers hold 16384 frames, about 0.37 s at 44100 Hz, against a pump every 0.05 s,
    // so a few late pumps do not empty the queue.
    queueChunksLocked();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // queueChunksLocked has just run, so an empty queue means that the decoder has no more data
    // and every buffer has been played.
    if (queued_.empty()) {
      // The last loop has been heard: back to the start, stopped.
      playing_ = false;
      finished = true;
      delegate = delegate_;
      seekLocked(0);
    } else if (state != AL_PLAYING) {
      alSourcePlay(source_);  // first start, or a restart after the queue ran dry
    }
    updatePlayedFrameLocked();
  }
  // Called after unlocking, so the delegate can call play or other operations on this player
  // without deadlock.
  if (finished && delegate != nullptr) delegate->musicPlayerDidFinishPlaying(*this, true);
}

}  // namespace plat
