// plat::whyUnreachable: what it means that a server could not be reached, from the step that failed
// and whether the machine has a route beyond itself (plat::hasNetworkRoute). The one reading of such
// failures: the URL loading system's errors (ns::CurlTransfer) and the reachability watch
// (plat::HostReachability) both come from it, and each cause asks something else of the player.
//
//   the look-up of the name:  a name server said no such name           -> NoSuchName
//                             no answer, with a route                    -> NameServerSilent
//                             no answer, without one                     -> Offline
//   the connect:              network or host unreachable, with a route  -> NoAnswer
//                             network or host unreachable, without one   -> Offline
//                             refused, timed out, anything else          -> NoAnswer
//
// A name server's answer is a verdict on the name whatever the routes (a LAN without a default route
// has one); an unreachable host is the server's absence while the machine has a route elsewhere (a
// router's "host unreachable", a LAN server switched off). Pure: any thread.
#pragma once

#include "platform/plat/net/NameLookup.h"

namespace plat {

enum class Unreachable {
  Offline,           // no network at all: connecting again once there is one may help
  NoAnswer,          // the network works, but nothing answered at the server's address
  NameServerSilent,  // no name server answered: a network problem, trying again later may help
  NoSuchName,        // the name does not exist: only another server address helps
};

// The step on the way to a server that failed.
struct FailedStep {
  // A look-up that gave no address, for the reason it gave.
  static FailedStep lookUp(NameLookupFailure failure) { return FailedStep{true, failure, 0}; }
  // A connect to an address that failed with the errno.
  static FailedStep connect(int error) { return FailedStep{false, NameLookupFailure::None, error}; }

  bool isLookUp;
  NameLookupFailure lookUpFailure;
  int connectError;
};

Unreachable whyUnreachable(const FailedStep& step, bool machineHasRoute);

}  // namespace plat
