// VyrXDS: the engine's front end to data streams. It reads a file or an open stream against a
// stream definition and hands every node to a VyrXDSNodeHandler before it returns; with the
// converting read modes it also brings a binary file up to date with its newer text sibling.
//
// Read modes: 0 the default (1 after Initialise); 1 the given path as it is; 3 the sibling ".xml"
// when it exists, else the given path; 2 and 4 read a ".xds" path through its ".xml" sibling when
// the binary is missing, stale or made for another definition, writing the binary as they read
// (2 beside the text file found, 4 at the given path), and otherwise read the binary.
//
// Failure: the calls return 0 when the file cannot be opened, its header is refused, or reading
// stops on a format error (the handler may have received nodes before the error; callers must not
// treat such a file as loaded). Messages go to the log.
//
// Threads: main thread only. Calls may nest (a handler may read another stream).
#pragma once

#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrCore/streams/VyrStream.h"
#include "engine/VyrXDS/VyrXDSNodeHandler.h"

class VyrXDS {
 public:
  enum READ_MODE {
    READ_MODE_DEFAULT = 0,
    READ_MODE_AS_GIVEN = 1,
    READ_MODE_CONVERT_BESIDE_TEXT = 2,
    READ_MODE_PREFER_TEXT = 3,
    READ_MODE_CONVERT_AT_PATH = 4,
  };

  VyrXDS() = delete;

  // Sets the default read mode to 1. `heap` is a tag only. Returns 1.
  static int Initialise(int heap);

  // Reads `stream` against `dsd` (a whole stream definition) into `handler`. 1 when the stream was
  // read to its end node; 0 otherwise.
  static int ProcessStream(int heap, VyrStream& stream, const unsigned char* dsd, VyrXDSNodeHandler* handler);
  // Chooses and opens the file by `mode` (see above), then reads it as ProcessStream does. A file
  // that cannot be opened is logged as "VyrXDS: Failed to read '%s'".
  static int ProcessFile(int heap, const VyrFilePath& path, const unsigned char* dsd,
                         VyrXDSNodeHandler* handler, READ_MODE mode);

  // Called by a handler during ProcessXDSNode: it keeps the node's data (see VyrXDSNodeHandler).
  static void KeepNodeData();
  // Blocks the reader allocated and has not released; data kept by handlers stays counted.
  static long LiveBlocks();

 private:
  static READ_MODE default_read_mode;
};
