// plat::ignoreBrokenPipeSignal: SIGPIPE ignored for the whole process, so that a write to a peer that
// has gone (a socket or a pipe) fails with EPIPE instead of ending the process by the signal's
// default action. The platform's own socket writes never raise it (MSG_NOSIGNAL, TLS included); a
// program calls this first thing, for the writes of the libraries it uses.
#pragma once

namespace plat {

void ignoreBrokenPipeSignal();

}  // namespace plat
