// VyrSerialiser: writes one plain value to a stream and reads it back, either as text (the text
// type converters, the text C-string) or as raw bytes (the binary serialisers). The type databases
// resolve every value variable to one serialiser of each form; the object streamers drive them.
//
// Threads: serialisers keep no state between calls; main thread only, like the databases.
#pragma once

class VyrStream;

// The two forms a value travels in.
enum VYR_SERIALISATION_TYPE : int {
  VYR_SERIALISATION_BINARY = 0,
  VYR_SERIALISATION_TEXT = 1,
};

class VyrSerialiser {
 public:
  VyrSerialiser() = default;
  VyrSerialiser(const VyrSerialiser&) = delete;
  VyrSerialiser& operator=(const VyrSerialiser&) = delete;
  virtual ~VyrSerialiser() = default;

  // Reads one value from the stream's cursor into `value`, which points at a slot of the
  // serialiser's value type (GetResidentSize bytes). False when the stream held too little or the
  // text did not parse.
  virtual bool DeSerialise(VyrStream* stream, void* value) = 0;
  // Writes the value at `value` to the stream; false when the stream did not take all of it.
  virtual bool Serialise(const void* value, VyrStream* stream) = 0;
  // The size in memory of one value, the step between the elements of an array of it.
  virtual unsigned long GetResidentSize() = 0;
};
