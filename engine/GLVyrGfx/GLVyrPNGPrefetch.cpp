// GLVyrPNGPrefetch: the store and its workers.
#include "engine/GLVyrGfx/GLVyrPNGPrefetch.h"

#include <algorithm>

#include "engine/GLVyrGfx/GLVyrFileBytes.h"
#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "engine/VyrGfx/VyrGfxCapabilities.h"
#include "engine/VyrGfx/VyrTextureFileChoice.h"

// Resolves and deduplicates the requested files into slots, then lets worker threads decode them
// while Take collects the results. The mutex guards slot states, images, the shared cursor and the
// stop flag; decoding itself runs unlocked. The slot list is complete before the first thread
// starts and never grows afterwards, so references and iterators into it stay valid while the lock
// is released.
GLVyrPNGPrefetch::GLVyrPNGPrefetch(const std::vector<VyrFilePath>& requested, int workers) {
  const bool supports_pvrtc = VyrGfxCapabilities::Get().SupportsPVRTC();
  for (const VyrFilePath& path : requested) {
    const std::optional<VyrTextureFileChoice> choice = VyrTextureFileChoice::Choose(path, supports_pvrtc);
    if (!choice || choice->is_pvr) continue;
    VyrString file = choice->found.GetPath();
    const bool listed =
        std::any_of(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.file == file; });
    if (!listed) slots_.push_back(Slot{std::move(file), State::kWaiting, std::nullopt});
  }
  // A negative worker count becomes zero, and there are never more threads than files: 4 workers
  // for 3 slots start 3.
  const std::size_t count = std::min(slots_.size(), static_cast<std::size_t>(std::max(workers, 0)));
  for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

GLVyrPNGPrefetch::~GLVyrPNGPrefetch() {
  {
    // The lock must be gone before the joins, because a decoding worker needs it to store its
    // result and finish.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& worker : workers_) worker.join();
}

std::optional<GLVyrPNGImage> GLVyrPNGPrefetch::Take(const VyrFilePath& found) {
  const VyrString file = found.GetPath();
  std::unique_lock lock(mutex_);
  const auto slot =
      std::find_if(slots_.begin(), slots_.end(), [&](const Slot& each) { return each.file == file; });
  if (slot == slots_.end()) return std::nullopt;
  decoded_.wait(lock, [&] { return slot->state != State::kDecoding; });
  const State was = slot->state;
  // Marking a waiting slot taken is what makes the workers pass over it.
  slot->state = State::kTaken;
  if (was != State::kDone) return std::nullopt;
  std::optional<GLVyrPNGImage> image = std::move(slot->image);
  slot->image.reset();
  return image;
}

void GLVyrPNGPrefetch::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    while (next_ < slots_.size() && slots_[next_].state != State::kWaiting) ++next_;
    if (next_ == slots_.size()) return;
    // Claiming the slot and advancing the cursor under one lock keeps two workers off the same
    // file.
    Slot& slot = slots_[next_++];
    slot.state = State::kDecoding;
    const VyrFilePath path(slot.file);
    lock.unlock();
    std::optional<GLVyrPNGImage> image;
    if (const std::optional<std::vector<uint8_t>> bytes = GLVyrReadFileBytes(path, nullptr))
      image = GLVyrPNGTextureLoader::DecodeQuietly(bytes->data(), bytes->size());
    lock.lock();
    slot.image = std::move(image);
    // A failed decode also ends as done, with an empty image, so a waiting Take wakes up.
    slot.state = State::kDone;
    decoded_.notify_all();
  }
}
