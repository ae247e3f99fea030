// OALSoundResource: the engine resource of one sound-effect file. Its constructor takes the first
// reference, which loads the file into a buffer slot of the audio manager; playing goes through the
// audio manager with that slot. A ".wav" (or extension-less) name loads its ".caf" sibling when one
// exists, else the ".wav" file, else the name as given.
//
// Threads: main thread only.
#pragma once

#include "VyrCentral/VyrResourceBase.h"
#include "VyrCore/VyrString.h"
#include "VyrCore/VyrVector3.h"

class OALSoundResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(OALSoundResource, VyrResourceBase)

 public:
  OALSoundResource(int heap, const char* name, const VyrString& file);
  ~OALSoundResource() override;

  // Loads the file into a buffer slot unless one is held; true when a slot is held.
  bool Allocate(int heap, bool flag) override;
  // Gives the slot back to the audio manager.
  void FreeAllocated() override;

  // The source slot playing the sound, or -1.
  int StartSound(bool loop, float pitch, float gain, const VyrVector3* position);

  int GetBufferId() const { return buffer_id_; }
  const VyrString& GetFileName() const { return file_name_; }

 private:
  int buffer_id_ = -1;
  VyrString file_name_;
};
