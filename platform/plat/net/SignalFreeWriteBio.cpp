// plat::newSignalFreeWriteBio: a BIO method with send(MSG_NOSIGNAL) for its writes.
#include "platform/plat/net/SignalFreeWriteBio.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>

namespace plat {
namespace {

int descriptorOf(BIO* bio) { return static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio))); }

int sendWithoutSignal(BIO* bio, const char* bytes, int length) {
  BIO_clear_retry_flags(bio);
  const ssize_t sent = ::send(descriptorOf(bio), bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
  if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_write(bio);
  return static_cast<int>(sent);
}

// The session only flushes its writes (they are sent at once) and asks about features it may use
// (answered no).
long control(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

const BIO_METHOD* signalFreeWriteMethod() {
  // Made once, never changed, shared by every session.
  static BIO_METHOD* const method = [] {
    BIO_METHOD* made =
        BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "socket send without SIGPIPE");
    if (made != nullptr &&
        (BIO_meth_set_write(made, sendWithoutSignal) != 1 || BIO_meth_set_ctrl(made, control) != 1)) {
      BIO_meth_free(made);
      made = nullptr;
    }
    return made;
  }();
  return method;
}

}  // namespace

BIO* newSignalFreeWriteBio(int descriptor) {
  const BIO_METHOD* method = signalFreeWriteMethod();
  BIO* bio = method != nullptr ? BIO_new(method) : nullptr;
  if (bio == nullptr) return nullptr;
  BIO_set_data(bio, reinterpret_cast<void*>(static_cast<intptr_t>(descriptor)));
  BIO_set_init(bio, 1);
  return bio;
}

}  // namespace plat
