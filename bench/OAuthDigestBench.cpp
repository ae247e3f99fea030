// SHA-1 and HMAC-SHA1 of the OAuth signer against OpenSSL, over a 1 MiB buffer and a typical
// 300-byte signature base string.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <random>
#include <vector>

#include "foundation/oauth/HMACSHA1.h"
#include "foundation/oauth/SHA1.h"

namespace {

constexpr int kOneMebibyte = 1 << 20;
constexpr int kTypicalRequest = 300;

std::vector<unsigned char> RandomBytes(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::vector<unsigned char> bytes(size);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

// A consumer key secret and token secret joined by '&', as the signer builds its key.
const std::vector<unsigned char>& SigningKey() {
  static const std::vector<unsigned char> key = RandomBytes(65);
  return key;
}

void BM_Sha1_Ours(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  unsigned char digest[oauth::kSHA1DigestSize];
  for (auto _ : state) {
    oauth::SHA1_CTX context;
    oauth::SHA1Init(&context);
    oauth::SHA1Update(&context, data.data(), data.size());
    oauth::SHA1Final(digest, &context);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Sha1_OpenSsl(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  for (auto _ : state) {
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha1(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_HmacSha1_Ours(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  const std::vector<unsigned char>& key = SigningKey();
  unsigned char digest[oauth::kSHA1DigestSize];
  for (auto _ : state) {
    oauth::hmac_sha1(data.data(), data.size(), key.data(), key.size(), digest);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_HmacSha1_OpenSsl(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  const std::vector<unsigned char>& key = SigningKey();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  for (auto _ : state) {
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), digest, &size);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_Sha1_Ours)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
BENCHMARK(BM_Sha1_OpenSsl)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
BENCHMARK(BM_HmacSha1_Ours)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
BENCHMARK(BM_HmacSha1_OpenSsl)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
