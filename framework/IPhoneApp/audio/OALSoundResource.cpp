// OALSoundResource: the sibling-file choice and the calls into the audio manager.
#include "framework/IPhoneApp/audio/OALSoundResource.h"

#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "framework/IPhoneApp/audio/AudioManager.h"

// Ties one sound file to at most one audio manager slot, with -1 in buffer_id_ meaning none is
// held. Load fills the slot, either through Allocate or, while load_waiting_ is set, on the first
// LoadIfWaiting or StartSound. FreeAllocated hands the slot back and resets the id, so releasing
// twice is harmless and a later Load can start afresh.
OALSoundResource::OALSoundResource(int heap, const char* name, const VyrString& file, bool load_later)
    : VyrResourceBase(heap, name, false), load_waiting_(load_later), file_name_(file) {
  AddRef(false);
}

OALSoundResource::~OALSoundResource() { FreeAllocated(); }

bool OALSoundResource::Allocate(int /*heap*/, bool /*flag*/) { return load_waiting_ || Load(); }

void OALSoundResource::LoadIfWaiting() {
  if (!load_waiting_) return;
  // Cleared before loading, so a load that fails is not repeated on every later StartSound.
  load_waiting_ = false;
  Load();
}

bool OALSoundResource::Load() {
  if (buffer_id_ != -1) return true;
  const std::size_t dot = file_name_.rfind('.');
  VyrFilePath path(dot == VyrString::npos ? file_name_ : VyrString(file_name_.substr(0, dot)));
  // For "hit.wav" the path is now "hit", so hit.caf is tried first, then hit.wav; with neither
  // present the given name goes to the loader.
  if (path.GetExtensionRaw()[0] == '\0') {
    VyrFilePath caf = path;
    caf.SetExtension("caf");
    VyrFilePath wav = path;
    wav.SetExtension("wav");
    if (VyrFileSystem::FileExists(caf)) {
      path = caf;
    } else if (VyrFileSystem::FileExists(wav)) {
      path = wav;
    } else {
      path = VyrFilePath(file_name_);
    }
  }
  buffer_id_ = AudioManager::LoadSound(path.GetPath(), 1.0f);
  return buffer_id_ != -1;
}

void OALSoundResource::FreeAllocated() {
  load_waiting_ = false;
  if (buffer_id_ == -1) return;
  AudioManager::FreeSound(buffer_id_);
  buffer_id_ = -1;
}

int OALSoundResource::StartSound(bool loop, float pitch, float gain, const VyrVector3* position) {
  LoadIfWaiting();
  return AudioManager::StartSound(buffer_id_, loop, pitch, gain, position);
}
