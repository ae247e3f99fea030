// The shared matchmaker and scripted invitations.
#include "platform/gk/Matchmaker.h"

#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/Log.h"

namespace gk {

namespace {
// Holds the one matchmaker the process shares and passes scripted invitations to its handler.
std::unique_ptr<Matchmaker>& InstalledMatchmaker() {
  static std::unique_ptr<Matchmaker> matchmaker;
  return matchmaker;
}
}  // namespace

Matchmaker& Matchmaker::sharedMatchmaker() {
  std::unique_ptr<Matchmaker>& installed = InstalledMatchmaker();
  // Made on first use, and again after a null was installed; port 0 makes its searches fail with
  // the no-service message.
  if (!installed) installed = std::make_unique<LoopbackMatchmaker>(0);
  return *installed;
}

void Matchmaker::setSharedMatchmaker(std::unique_ptr<Matchmaker> matchmaker) {
  // Destroys the previous matchmaker, so references obtained earlier must not be used afterwards.
  InstalledMatchmaker() = std::move(matchmaker);
}

void Matchmaker::deliverInvitation(std::optional<Invite> accepted,
                                   std::optional<std::vector<std::string>> playersToInvite) {
  ns::RunLoop::main().perform([this, accepted = std::move(accepted), players = std::move(playersToInvite)] {
    if (!inviteHandler_) {
      plat::Log("gk: an invitation arrived with no handler installed");
      return;
    }
    // The pointers lead into this closure, so the handler must copy what it wants to keep.
    inviteHandler_(accepted ? &*accepted : nullptr, players ? &*players : nullptr);
  });
}

}  // namespace gk
