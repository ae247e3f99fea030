// plat::newSignalFreeWriteBio: the write side of a TLS session on a socket descriptor, sending with
// MSG_NOSIGNAL. OpenSSL's own socket BIO writes with write(), and a write to a peer that has gone
// raises SIGPIPE, whose default action ends the whole process; this one fails with EPIPE instead.
// Would-block (EAGAIN, EINTR) is reported as a retry, like the socket BIO does. The descriptor stays
// the caller's: freeing the BIO does not close it.
#pragma once

#include <openssl/bio.h>

namespace plat {

// A new BIO (for SSL_set_bio, which takes it over); null when OpenSSL cannot make one.
BIO* newSignalFreeWriteBio(int descriptor);

}  // namespace plat
