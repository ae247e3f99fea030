// VyrEndian: in-place byte reversal of 2-, 4- and 8-byte values, aligned or not.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/VyrCore/streams/VyrEndian.h"

namespace {

// The steps build on each other: each swap works on the bytes the last one left, so their order
// matters. The 0xEE in front must survive all three, which shows that nothing before the given
// address is touched.
TEST(VyrEndian, ReversesTheBytesInPlace) {
  unsigned char bytes[9] = {0xEE, 1, 2, 3, 4, 5, 6, 7, 8};
  // Unaligned, at offset 1.
  VyrEndian::SwapEndian2(bytes + 1);
  EXPECT_EQ(std::memcmp(bytes, "\xEE\x02\x01\x03\x04\x05\x06\x07\x08", 9), 0);
  VyrEndian::SwapEndian4(bytes + 1);
  EXPECT_EQ(std::memcmp(bytes, "\xEE\x04\x03\x01\x02\x05\x06\x07\x08", 9), 0);
  VyrEndian::SwapEndian8(bytes + 1);
  EXPECT_EQ(std::memcmp(bytes, "\xEE\x08\x07\x06\x05\x02\x01\x03\x04", 9), 0);
}

// Holds on little-endian hosts, where htons and htonl reverse the bytes; on a big-endian host they
// return their argument.
TEST(VyrEndian, AgreesWithNetworkByteOrderOnThisHost) {
  uint16_t short_value = 0xABCD;
  uint32_t word = 0x12345678u;
  VyrEndian::SwapEndian2(&short_value);
  VyrEndian::SwapEndian4(&word);
  EXPECT_EQ(short_value, htons(0xABCD));
  EXPECT_EQ(word, htonl(0x12345678u));

  // Swapping twice restores the value.
  double value = -1234.5;
  VyrEndian::SwapEndian8(&value);
  EXPECT_NE(value, -1234.5);
  VyrEndian::SwapEndian8(&value);
  EXPECT_EQ(value, -1234.5);
}

}  // namespace
