// BackgroundAudio: loading, playing, the queue of loads, the fade and the session's status messages.
#include "framework/IPhoneApp/audio/BackgroundAudio.h"

#include <cmath>

#include "engine/VyrCore/common/VyrLog.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSession.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/threads/OperationQueue.h"

namespace {

// Keeps one music player at a time and replaces it when another file is loaded. A path goes
// through urlForPath, preloadUrl and play, either straight away or as an operation that
// queueOperation hands to the worker. Gain, loop count, metering and delegate are held here as
// well as in the player, so a new player can be given them. The lock is recursive because the
// steps call each other while holding it. A fade runs from a timer on the main run loop and ends
// by calling stop.
std::mutex& SharedInstanceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<BackgroundAudio>& SharedInstance() {
  // Made after the main run loop and the session, so it goes before them at exit.
  static std::unique_ptr<BackgroundAudio> instance = [] {
    ns::RunLoop::main();
    plat::AudioSession::shared();
    // The static starts out empty; sharedInstance fills it on demand, so a purge can empty it and
    // a later call can fill it again.
    return std::unique_ptr<BackgroundAudio>();
  }();
  return instance;
}

std::string Describe(const BackgroundAudio::Url& url) { return url ? "file://" + url->string() : "(null)"; }

}  // namespace

// The lock covers the lookup and creation, not the caller's use of the result. The reference is
// good until purgeSharedInstance runs, so it should not be kept across a purge.
BackgroundAudio& BackgroundAudio::sharedInstance() {
  std::lock_guard lock(SharedInstanceMutex());
  std::unique_ptr<BackgroundAudio>& instance = SharedInstance();
  if (instance == nullptr) instance.reset(new BackgroundAudio());
  return *instance;
}

void BackgroundAudio::purgeSharedInstance() {
  // Declared outside the locked block so that the old instance is destroyed after the lock is
  // released. Its destructor can wait for the worker, and threads asking for the shared instance
  // would be blocked for that time.
  std::unique_ptr<BackgroundAudio> released;
  {
    std::lock_guard lock(SharedInstanceMutex());
    released = std::move(SharedInstance());
  }
}

BackgroundAudio::BackgroundAudio() : operationQueue_(std::make_unique<plat::OperationQueue>()) {}

BackgroundAudio::~BackgroundAudio() {
  // The worker may be inside an operation that takes the lock: let it finish first.
  operationQueue_.reset();
  std::lock_guard lock(mutex_);
  // The timer's callback holds a plain this pointer, so it must not fire once the object is gone.
  if (fadeTimer_) fadeTimer_->invalidate();
  fadeTimer_ = nullptr;
  player_.reset();
}

// Folders in a relative path are dropped: "music/theme.caf" is looked up as "theme.caf" directly
// under the bundle root. Two files with the same last component therefore resolve to the same URL.
BackgroundAudio::Url BackgroundAudio::urlForPath(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  std::filesystem::path file(path);
  // An absolute path is not checked for existence; a missing file shows up later, when preloadUrl
  // fails to create a player.
  if (path.front() != '/') {
    file = plat::Paths::bundleRoot() / std::filesystem::path(path).filename();
    std::error_code error;
    // The overload with an error code reports a file system failure as false instead of throwing,
    // so it ends in the same log line as a missing file.
    if (!std::filesystem::is_regular_file(file, error)) {
      VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR, "Error: IphoneAudioSupport: Could not find file %s",
                  path.c_str());
      return std::nullopt;
    }
  }
  return file;
}

// Returns false for a null URL, while suspended, or when no player can be made; otherwise the
// answer is that of prepareToPlay. After a failed creation nothing is loaded, so the next call for
// the same URL tries again.
bool BackgroundAudio::preloadUrl(const Url& url) {
  std::lock_guard lock(mutex_);
  if (!url) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR, "Error: BackgroundAudio: Cannot open NULL file / url");
    return false;
  }
  if (suspended_) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR,
                "Error: BackgroundAudio: Could not load URL %s: Audio is still suspended",
                Describe(url).c_str());
    return false;
  }
  // Asking for the loaded file again skips the decoder setup and goes straight to the rewind
  // below.
  if (player_ == nullptr || url != currentlyLoadedUrl_) {
    if (player_ != nullptr) player_->stop();
    player_.reset();
    currentlyLoadedUrl_.reset();  // no player, so nothing is loaded
    std::string error;
    player_ = plat::MusicPlayer::create(*url, &error);
    if (player_ == nullptr) {
      // Callers retry (the menu, every few seconds): the same failure is logged once. Without any
      // sound output every load fails, as the audio layer has already said: not an error of the file.
      const std::string failure = Describe(url) + ": " + error;
      if (failure != lastLoadFailure_) {
        VyrLog::Msg(LOGCHANNEL_SOUND, plat::AudioDevice::hasCurrentContext() ? LOGTYPE_ERROR : LOGTYPE_INFO,
                    "Error: BackgroundAudio: Could not load URL %s", failure.c_str());
      }
      lastLoadFailure_ = failure;
      return false;
    }
    // Forgetting the failure after a good load means that the same error is logged again if it
    // comes back later.
    lastLoadFailure_.clear();
    // The setters reach just the player that exists when they are called, so a new player has to
    // be given the stored values here.
    player_->setVolume(gain_);
    player_->setNumberOfLoops(numberOfLoops_);
    player_->setMeteringEnabled(meteringEnabled_);
    player_->setDelegate(delegate_);
    currentlyLoadedUrl_ = url;
  }
  player_->setCurrentTime(0.0);
  return player_->prepareToPlay();
}

// Needs a player from an earlier preloadUrl. Unlike the resume in setPaused, it starts from the
// beginning.
bool BackgroundAudio::play() {
  std::lock_guard lock(mutex_);
  if (suspended_) {
    VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR,
                "Error: BackgroundAudio: Could not play: Audio is still suspended");
    return false;
  }
  if (player_ == nullptr) return false;
  player_->setCurrentTime(0.0);
  // A fade lowers the player's volume but leaves gain_ alone. Setting it again here lets a file
  // that was faded to 0 be heard when it is played once more.
  player_->setVolume(gain_);
  player_->setNumberOfLoops(numberOfLoops_);
  return player_->play();
}

bool BackgroundAudio::playUrl(const Url& url) {
  // Held across both steps, so no other thread can swap or clear the player between the load and
  // the start. preloadUrl and play lock again, which the recursive mutex allows.
  std::lock_guard lock(mutex_);
  return preloadUrl(url) && play();
}

// A path that cannot be resolved gives a null URL, which preloadUrl logs and refuses.
bool BackgroundAudio::playFile(const std::string& path) { return playUrl(urlForPath(path)); }
bool BackgroundAudio::preloadFile(const std::string& path) { return preloadUrl(urlForPath(path)); }

void BackgroundAudio::playUrlAsync(const Url& url, Completion completion) {
  queueOperation(true, url, std::move(completion));
}

void BackgroundAudio::preloadUrlAsync(const Url& url, Completion completion) {
  queueOperation(false, url, std::move(completion));
}

void BackgroundAudio::playFileAsync(const std::string& path, Completion completion) {
  // The path is resolved on the caller's thread, before queueing. A file that is not found is
  // still queued as a null URL, so the completion runs in that case too.
  queueOperation(true, urlForPath(path), std::move(completion));
}

void BackgroundAudio::preloadFileAsync(const std::string& path, Completion completion) {
  queueOperation(false, urlForPath(path), std::move(completion));
}

// The lock is held just while the operation is added; the operation takes it again on the worker
// through playUrl or preloadUrl. The captured this stays valid because the destructor gets rid of
// the queue before anything else.
void BackgroundAudio::queueOperation(bool play, const Url& url, Completion completion) {
  std::lock_guard lock(mutex_);
  operationQueue_->add([this, play, url, completion = std::move(completion)] {
    if (play) {
      playUrl(url);
    } else {
      preloadUrl(url);
    }
    // The result of the load is dropped, so the completion runs after a failure as well and is not
    // told which it was. A caller that needs to know can ask playing().
    if (completion) ns::RunLoop::main().perform(completion);
  });
}

bool BackgroundAudio::queued() const {
  std::lock_guard lock(mutex_);
  return operationQueue_->isBusy();
}

void BackgroundAudio::stop() {
  std::lock_guard lock(mutex_);
  // A paused player does not report that it is playing, so paused_ is tested too; otherwise paused
  // music would keep its position instead of being rewound.
  if (player_ != nullptr && (player_->isPlaying() || paused_)) {
    player_->stop();
    player_->setCurrentTime(0.0);
  }
  // With paused_ cleared, a later setPaused(false) returns early and does not restart music that
  // was stopped.
  paused_ = false;
  wasPlaying_ = false;
}

// Gain, loop count, metering and delegate are kept for the next player. With currentlyLoadedUrl_
// and player_ both gone, loading the same file again builds a new player.
void BackgroundAudio::clear() {
  std::lock_guard lock(mutex_);
  currentlyLoadedUrl_.reset();
  player_.reset();
}

void BackgroundAudio::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  // A repeated pause must not get past this point: the player is already paused by then, and
  // wasPlaying_ would be overwritten with false, so the music would not resume.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // Has to be read before pause() is called, as the player no longer counts as playing
    // afterwards.
    wasPlaying_ = player_ != nullptr && player_->isPlaying();
    if (player_ != nullptr) player_->pause();
  } else if (wasPlaying_ && player_ != nullptr) {
    // No rewind here, so the music goes on from where it was paused.
    player_->play();
  }
}

bool BackgroundAudio::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

bool BackgroundAudio::playing() const {
  std::lock_guard lock(mutex_);
  return player_ != nullptr && player_->isPlaying();
}

void BackgroundAudio::fadeThenStop(float seconds) {
  std::lock_guard lock(mutex_);
  if (fadeTimer_) return;
  // fadeVol_ is a factor on gain_ and not a volume itself, so each fade starts at 1 whatever the
  // gain is.
  fadeVol_ = 1.0f;
  // A fade of no time (or of no number) stops on its first tick.
  fadeDvol_ = seconds > 0.0f ? 1.0f / seconds : INFINITY;
  // Scheduled on the main run loop whichever thread calls, so the fade moves on only while that
  // loop runs.
  fadeTimer_ = ns::Timer::scheduledTimer(
      1.0 / kFadeTicksPerSecond, true, [this](ns::Timer&) { fadeCallback(); }, ns::RunLoop::main());
}

void BackgroundAudio::fadeCallback() {
  std::lock_guard lock(mutex_);
  // The clamp keeps the factor from going below 0, also when the step is infinite: 1 minus
  // infinity becomes 0 and the fade ends on this tick.
  fadeVol_ = std::max(0.0f, fadeVol_ - fadeDvol_ / static_cast<float>(kFadeTicksPerSecond));
  // With a gain of 0.8 and a factor of 0.5 the player gets 0.4. gain_ stays at 0.8, so gain()
  // reports the same value during a fade.
  if (player_ != nullptr) player_->setVolume(gain_ * fadeVol_);
  if (fadeVol_ <= 0.0f) {
    if (fadeTimer_) fadeTimer_->invalidate();
    // fadeThenStop takes a set timer as a running fade, so it must be null before another fade can
    // start.
    fadeTimer_ = nullptr;
    stop();
  }
}

void BackgroundAudio::setGain(float gain) {
  std::lock_guard lock(mutex_);
  gain_ = gain;
  // Takes effect at once. While a fade runs, the next tick multiplies the new gain by the fade
  // factor.
  if (player_ != nullptr) player_->setVolume(gain);
}

float BackgroundAudio::gain() const {
  std::lock_guard lock(mutex_);
  return gain_;
}

void BackgroundAudio::setNumberOfLoops(int loops) {
  std::lock_guard lock(mutex_);
  numberOfLoops_ = loops;
  if (player_ != nullptr) player_->setNumberOfLoops(loops);
}

int BackgroundAudio::numberOfLoops() const {
  std::lock_guard lock(mutex_);
  return numberOfLoops_;
}

// The pointer is not owned and is handed to later players too, so the delegate must outlive its
// use here or be replaced with null first.
void BackgroundAudio::setDelegate(plat::MusicPlayer::Delegate* delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = delegate;
  if (player_ != nullptr) player_->setDelegate(delegate);
}

void BackgroundAudio::setMeteringEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  meteringEnabled_ = enabled;
  if (player_ != nullptr) player_->setMeteringEnabled(enabled);
}

double BackgroundAudio::currentTime() const {
  std::lock_guard lock(mutex_);
  return player_ != nullptr ? player_->currentTime() : 0.0;
}

void BackgroundAudio::setCurrentTime(double seconds) {
  std::lock_guard lock(mutex_);
  if (player_ != nullptr) player_->setCurrentTime(seconds);
}

double BackgroundAudio::duration() const {
  std::lock_guard lock(mutex_);
  return player_ != nullptr ? player_->duration() : 0.0;
}

int BackgroundAudio::numberOfChannels() const {
  std::lock_guard lock(mutex_);
  return player_ != nullptr ? player_->numberOfChannels() : 0;
}

void BackgroundAudio::updateMeters() {
  std::lock_guard lock(mutex_);
  if (player_ != nullptr) player_->updateMeters();
}

float BackgroundAudio::peakPowerForChannel(int channel) const {
  std::lock_guard lock(mutex_);
  return player_ != nullptr ? player_->peakPowerForChannel(channel) : plat::MusicPlayer::kSilencePower;
}

float BackgroundAudio::averagePowerForChannel(int channel) const {
  std::lock_guard lock(mutex_);
  return player_ != nullptr ? player_->averagePowerForChannel(channel) : plat::MusicPlayer::kSilencePower;
}

// Sets the gate that preloadUrl and play check. A player that is already running is not stopped by
// it; the caller pauses or stops that separately.
void BackgroundAudio::setSuspended(bool suspended) {
  std::lock_guard lock(mutex_);
  suspended_ = suspended;
}

bool BackgroundAudio::suspended() const {
  std::lock_guard lock(mutex_);
  return suspended_;
}

void BackgroundAudio::setAllowIpod(bool allow) {
  std::lock_guard lock(mutex_);
  allowIpod_ = allow;
  updateAudioMode();
}

bool BackgroundAudio::allowIpod() const {
  std::lock_guard lock(mutex_);
  return allowIpod_;
}

void BackgroundAudio::setHonorSilentSwitch(bool honor) {
  std::lock_guard lock(mutex_);
  honorSilentSwitch_ = honor;
  updateAudioMode();
}

bool BackgroundAudio::honorSilentSwitch() const {
  std::lock_guard lock(mutex_);
  return honorSilentSwitch_;
}

// A failed query reads as 0, so it counts as no other audio playing.
bool BackgroundAudio::ipodPlaying() const {
  return getIntProperty(plat::AudioSession::kPropertyOtherAudioIsPlaying) != 0;
}

uint32_t BackgroundAudio::getIntProperty(uint32_t property) const {
  std::lock_guard lock(mutex_);
  // Starts at 0 so that a failed call, once logged, still gives a defined answer.
  uint32_t value = 0;
  checkForError(plat::AudioSession::shared().getProperty(property, sizeof(value), &value));
  return value;
}

void BackgroundAudio::setIntProperty(uint32_t property, uint32_t value) {
  std::lock_guard lock(mutex_);
  checkForError(plat::AudioSession::shared().setProperty(property, sizeof(value), value));
}

// Takes the status of any session call, good or bad, so callers pass it on without testing it
// first.
void BackgroundAudio::checkForError(int32_t status) {
  using plat::AudioSession;
  const char* message = nullptr;
  switch (status) {
    case AudioSession::kStatusNoError:
      return;
    case AudioSession::kStatusNotInitialized:
      message = "Error: BackgroundAudio: Session not initialized (error code %x)";
      break;
    case AudioSession::kStatusAlreadyInitialized:
      message = "Error: BackgroundAudio: Session already initialized (error code %x)";
      break;
    case AudioSession::kStatusInitializationError:
      message = "Error: BackgroundAudio: Sesion initialization error (error code %x)";
      break;
    case AudioSession::kStatusUnsupportedProperty:
      message = "Error: BackgroundAudio: Unsupported session property (error code %x)";
      break;
    case AudioSession::kStatusBadPropertySize:
      message = "Error: BackgroundAudio: Bad session property size (error code %x)";
      break;
    case AudioSession::kStatusNotActive:
      message = "Error: BackgroundAudio: Session is not active (error code %x)";
      break;
    case AudioSession::kStatusNoCategorySet:
      message = "Error: BackgroundAudio: No session category set (error code %x)";
      break;
    case AudioSession::kStatusIncompatibleCategory:
      message = "Error: BackgroundAudio: Incompatible session category (error code %x)";
      break;
    default:
      message = "Error: BackgroundAudio: Unknown session error (error code %x)";
      break;
  }
  // The chosen message is used as the format string, so each one must contain exactly one %x. The
  // cast prints a negative status as its 32-bit pattern: -50 appears as ffffffce.
  VyrLog::Msg(LOGCHANNEL_SOUND, LOGTYPE_ERROR, message, static_cast<unsigned>(status));
}

// The lock ends with the return. The pointer is good until another file is loaded, clear is called
// or this object is destroyed.
const plat::MusicPlayer* BackgroundAudio::player() const {
  std::lock_guard lock(mutex_);
  return player_.get();
}
