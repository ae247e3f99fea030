// plat::ignoreBrokenPipeSignal: SIG_IGN for SIGPIPE.
#include "platform/plat/system/BrokenPipeSignal.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/plat/system/Log.h"

namespace plat {

// Installs SIG_IGN through sigaction for the whole process; a failure is only logged, and the
// signal's earlier disposition then stays in force.
void ignoreBrokenPipeSignal() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGPIPE, &action, nullptr) != 0) Log("SIGPIPE not ignored: %s", std::strerror(errno));
}

}  // namespace plat
