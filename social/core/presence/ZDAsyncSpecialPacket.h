// ZDAsyncSpecialPacket: the mark in both queues of a ZDAsyncSocket where TLS starts, with its settings.
#pragma once

#include "platform/plat/net/TlsSocket.h"

struct ZDAsyncSpecialPacket {
  plat::TlsSettings tlsSettings;
};
