// Net: the game's only way to the match transport (NetGameCenter). Initialise at start-up and
// CleanUp at termination; in between the functions below forward to the single transport. Handlers
// register with NetHandlerManager. Main thread only, except where a completion says otherwise.
#pragma once

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/net/NetGameConfig.h"
#include "framework/IPhoneApp/net/NetPacketBase.h"

class NetGameCenter;

namespace ui {
class ViewController;
}

namespace Net {

// Creates the handler manager (when there is none) and the transport.
void Initialise();
// Disconnects and releases the transport, then cleans up the handler manager.
void CleanUp();
// The transport, for the framework and tests; null outside Initialise and CleanUp.
NetGameCenter* Transport();

// The view controller over which matchmaking screens are presented (not retained).
void BindViewController(ui::ViewController* controller);
// Lets accepted invitations reach the handlers.
void BindInviteHandler();
void RequestAutoMatch(const NetGameConfig* config);
void StartMatchMaking(const NetGameConfig* config);
void DisconnectMatchAndMatchMaking();
// Sends the header's size bytes of the packet to every other player. False for a null packet, a
// size below the header's, no match, or a failed send.
bool SendPacket(const NetPacketBase* packet, bool reliable);
bool IsHost();
// True exactly while a search runs (not while joining or in a match).
bool IsSearchingForPlayers();
// The local player's identifier once a search or invitation began; "" before.
VyrString GetLocalPlayerID();
// Asks for the player's alias; *out is written when the answer arrives on the main run loop, so it
// must outlive the request. An unknown player leaves *out as it was.
void GetPlayerAlias(VyrString playerID, VyrString* out);
// Asks how many players are searching; callback(count, user) when the answer arrives (0 on error).
void GetNumPlayersSearching(void (*callback)(int, void*), void* user);

}  // namespace Net
