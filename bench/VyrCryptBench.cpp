// MD5 of 1 MiB: VyrCrypt::MD5Hash against OpenSSL's EVP MD5 in the same run. Compare the two times
// (or bytes per second) as a ratio.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>
#include <vector>

#include "engine/VyrCore/common/VyrCrypt.h"

namespace {

constexpr int kMessageBytes = 1 << 20;

const std::vector<char>& Message() {
  // The fixed seed gives the same bytes in every run, and both benchmarks hash this one buffer. It
  // is filled on the first call, before either timed loop starts.
  static const std::vector<char> message = [] {
    std::vector<char> bytes(kMessageBytes);
    std::mt19937 random(1321);
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
  }();
  return message;
}

void BM_VyrCryptMD5Hash(benchmark::State& state) {
  const std::vector<char>& message = Message();
  // The result is handed to DoNotOptimize so that the compiler cannot drop the hashing as unused
  // work.
  for (auto _ : state) benchmark::DoNotOptimize(VyrCrypt::MD5Hash(message.data(), kMessageBytes));
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_VyrCryptMD5Hash);

void BM_OpenSslEvpMD5(benchmark::State& state) {
  const std::vector<char>& message = Message();
  // Sized for the largest digest OpenSSL supports; MD5 fills only the first 16 bytes.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_length = 0;
  for (auto _ : state) {
    // The one-shot call sets up and finishes a digest context each time, a small cost beside 1 MiB
    // of hashing.
    if (EVP_Digest(message.data(), kMessageBytes, digest, &digest_length, EVP_md5(), nullptr) != 1) {
      state.SkipWithError("EVP_Digest failed");
      break;
    }
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * kMessageBytes);
}
BENCHMARK(BM_OpenSslEvpMD5);

}  // namespace
