// SoundEffectDefinition: a sound effect recorded in several takes, files "sound/<name><k><extension>"
// for k = 1 to the variation count, each registered in the global resource set under its own file
// name. Playing picks one take at random with the engine's RandInt.
//
// Load must come first: a take that is not registered (never loaded, or released) makes a play
// call do nothing. The record is a constant; the sounds belong to the global resource set.
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "engine/VyrCore/strings/VyrString.h"

struct SoundEffectDefinition {
  const char* name;       // stem of the file names
  const char* extension;  // with its dot
  int variation_count;    // 1 and up
  bool loop;
  float pitch;
  float gain;

  // "sound/<name><variation><extension>", the resource name and file of one take.
  VyrString VariationFile(int variation) const;
  // Creates the sound resource of every take (heap 0), each loading its file at once or, with
  // load_later, when LoadWaiting or its first play asks for it.
  void Load(bool load_later = false) const;
  // Loads every registered take whose load waits.
  void LoadWaiting() const;
  // Starts take RandInt(variation count) + 1 with the definition's loop, pitch and gain; the
  // source slot, or -1 when nothing played (the take is not registered, or sound is off).
  int PlayRandomVariation() const;
  // The same at a position in the world.
  int PlayRandomVariation(const VyrVector3& position) const;
  // The same with the caller's pitch and gain, no position.
  int PlayRandomVariation(float pitch, float gain) const;

 private:
  int Play(float pitch, float gain, const VyrVector3* position) const;
};
