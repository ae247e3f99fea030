// OALSoundResource: the engine resource of one sound-effect file. Its constructor takes the first
// reference, which loads the file into a buffer slot of the audio manager; playing goes through the
// audio manager with that slot. A ".wav" (or extension-less) name loads its ".caf" sibling when one
// exists, else the ".wav" file, else the name as given.
//
// A sound made with load_later leaves that first load waiting, so start-up can draw before it
// decodes its sounds: LoadIfWaiting does it then, and a sound started while still waiting loads
// first and plays. A sound released while waiting loads nothing.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"

class OALSoundResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(OALSoundResource, VyrResourceBase)

 public:
  OALSoundResource(int heap, const char* name, const VyrString& file, bool load_later = false);
  ~OALSoundResource() override;

  // Loads the file into a buffer slot unless one is held or the load waits; true when a slot is
  // held or will be.
  bool Allocate(int heap, bool flag) override;
  // Gives the slot back to the audio manager; a waiting load is dropped.
  void FreeAllocated() override;
  // Runs the waiting load, if any.
  void LoadIfWaiting();
  bool IsLoadWaiting() const { return load_waiting_; }

  // The source slot playing the sound (loading it first when its load waits), or -1.
  int StartSound(bool loop, float pitch, float gain, const VyrVector3* position);

  int GetBufferId() const { return buffer_id_; }
  const VyrString& GetFileName() const { return file_name_; }

 private:
  // Loads the file into a buffer slot; true when one is held.
  bool Load();

  int buffer_id_ = -1;
  bool load_waiting_;
  VyrString file_name_;
};
