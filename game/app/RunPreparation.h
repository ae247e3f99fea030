// RunPreparation: what the game's runner settles before the game starts, and the line it prints
// when the start stops. Each failure is one line on standard error, prefixed "game: ", that names
// what is wrong (which folder, which file, which pack).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/VyrCore/files/VyrFileSystemStartup.h"
#include "game/bridge/SocialClient.h"
#include "platform/plat/files/FolderLock.h"

struct GameOptions;
class RunInputs;

namespace RunPreparation {

// The captures' folder in the documents folder, where a headless run writes them unless told otherwise.
inline constexpr const char* kCaptureFolderName = "frames";

// Whether the event log and the capture folder (each when not empty) keep out of the game's own
// files, off each other and off the run's inputs: neither may be an entry directly in the documents
// folder (where the game names its files), other than frames/, the captures' default folder; the
// event log may be neither a frame of the capture folder (frame_NNNNN.png, there yet or not), nor a
// file other than a regular one (a FIFO or a device could hold the game), nor one of the inputs; a
// frame already in the capture folder must be a regular file (not a link, a FIFO) and no input. Links
// are followed, one that leads nowhere yet too (a write would make its target). False (reported) for
// one that does not: nothing is written.
bool CheckOutputs(const std::filesystem::path& event_log, const std::filesystem::path& capture_folder,
                  const RunInputs& inputs);

// Whether every file the game makes or rewrites in the documents folder (RunFiles), where one is
// there already, is what the game makes: a regular file (its log, stored values, keychain, their
// locks, the active challenge's files) or a folder (frames/), and not a symbolic link. A second name
// does not matter: a file written in place gets a copy of its own first (plat::openOwnFile). Nothing
// is followed, opened or changed. False (reported) for the first that is not. The documents lock and
// the client's database check their own files.
bool CheckOwnFiles(const SocialClient& client);

// Makes the documents folder and, when not empty, the capture folder. False (reported) when either
// is not a folder the game can write into.
bool MakeFolders(const std::filesystem::path& capture_folder);

// Takes the documents folder for this run. Null (reported, naming the process that holds it) when
// another process has it: two runs would write the same stored values, database and files.
std::unique_ptr<plat::FolderLock> LockDocuments();

// Whether the stored values can be kept: read at start, and written at once. False (reported) for a
// file that is no regular file, is too long, cannot be read, or cannot be written; it is left as it
// is.
bool CheckStoredValues();

// Whether the keychain file can be read (a damaged one is kept aside by the client's next change).
// False (reported) for one that is no regular file, is too long or cannot be read; it is left as it is.
bool CheckKeychain();

// Removes the temporary files that writes to any file of the run (RunFiles) and to the captures in
// frames/ left when a kill cut them short; a file whose writers hold its own lock is cleared under
// that lock too. Call with the documents folder locked.
void RemoveInterruptedWrites(const SocialClient& client);

// The server settings: server.json in the documents folder, with the command line's over it.
// Nothing (reported) when the file cannot be used, or the documents folder cannot be reached (a link
// on the way that leads nowhere or round in a loop).
std::optional<SocialClient::ServerSettings> ServerSettings(const GameOptions& options);

// Reports a launch that stopped: the bundle folder and its pack when the file system found the
// pack missing or damaged (status 2), else that nothing can be drawn (status 1). The exit status.
int ReportStoppedLaunch(VyrFileSystemStartup::Result file_system);

// Reports a start stopped because its display went away before the game launched: the one line
// (naming the display), and the exit status 2, as for a display that cannot be opened.
int ReportLostDisplay();

}  // namespace RunPreparation
