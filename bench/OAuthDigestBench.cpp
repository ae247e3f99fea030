// SHA-1 and HMAC-SHA1 of the OAuth signer against OpenSSL, over a 1 MiB buffer and a typical
// 300-byte signature base string. The OpenSSL references keep their algorithm and context across
// iterations (as a signer that signs many requests would), so small inputs measure the digest and
// the key set-up, not OpenSSL's per-call fetch and allocation. Each benchmark first checks that both
// sides compute the same digest.
#include <benchmark/benchmark.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "social/foundation/oauth/HMACSHA1.h"
#include "social/foundation/oauth/SHA1.h"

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

// OpenSSL's SHA-1, fetched once, on one digest context reused for every digest.
class OpenSslSha1 {
 public:
  OpenSslSha1() {
    md_.reset(EVP_MD_fetch(nullptr, "SHA1", nullptr));
    context_.reset(EVP_MD_CTX_new());
  }
  bool Digest(const std::vector<unsigned char>& data, unsigned char* digest) {
    unsigned int size = 0;
    return EVP_DigestInit_ex2(context_.get(), md_.get(), nullptr) == 1 &&
           EVP_DigestUpdate(context_.get(), data.data(), data.size()) == 1 &&
           EVP_DigestFinal_ex(context_.get(), digest, &size) == 1;
  }

 private:
  std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md_{nullptr, &EVP_MD_free};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_{nullptr, &EVP_MD_CTX_free};
};

// OpenSSL's HMAC-SHA1 on one MAC context reused for every signature; the key is set for each, as
// the signer's key changes with the token.
class OpenSslHmacSha1 {
 public:
  OpenSslHmacSha1() {
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                          &EVP_MAC_free);
    context_.reset(EVP_MAC_CTX_new(mac.get()));
    char digestName[] = "SHA1";
    OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                               OSSL_PARAM_construct_end()};
    EVP_MAC_CTX_set_params(context_.get(), parameters);
  }
  bool Sign(const std::vector<unsigned char>& key, const std::vector<unsigned char>& data,
            unsigned char* digest) {
    size_t size = 0;
    return EVP_MAC_init(context_.get(), key.data(), key.size(), nullptr) == 1 &&
           EVP_MAC_update(context_.get(), data.data(), data.size()) == 1 &&
           EVP_MAC_final(context_.get(), digest, &size, EVP_MAX_MD_SIZE) == 1;
  }

 private:
  std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context_{nullptr, &EVP_MAC_CTX_free};
};

void OursSha1(const std::vector<unsigned char>& data, unsigned char* digest) {
  oauth::SHA1_CTX context;
  oauth::SHA1Init(&context);
  oauth::SHA1Update(&context, data.data(), data.size());
  oauth::SHA1Final(digest, &context);
}

// False (and the benchmark skipped with an error) when the two sides disagree.
bool SameDigest(benchmark::State& state, const unsigned char* ours, const unsigned char* reference) {
  if (std::memcmp(ours, reference, oauth::kSHA1DigestSize) == 0) return true;
  state.SkipWithError("our digest differs from OpenSSL's");
  return false;
}

void BM_Sha1_Ours(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  unsigned char digest[oauth::kSHA1DigestSize];
  unsigned char reference[EVP_MAX_MD_SIZE];
  OursSha1(data, digest);
  if (!OpenSslSha1().Digest(data, reference) || !SameDigest(state, digest, reference)) return;
  for (auto _ : state) {
    OursSha1(data, digest);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Sha1_OpenSsl(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  OpenSslSha1 sha1;
  unsigned char digest[EVP_MAX_MD_SIZE];
  for (auto _ : state) {
    if (!sha1.Digest(data, digest)) state.SkipWithError("EVP digest failed");
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_HmacSha1_Ours(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  const std::vector<unsigned char>& key = SigningKey();
  unsigned char digest[oauth::kSHA1DigestSize];
  unsigned char reference[EVP_MAX_MD_SIZE];
  oauth::hmac_sha1(data.data(), data.size(), key.data(), key.size(), digest);
  if (!OpenSslHmacSha1().Sign(key, data, reference) || !SameDigest(state, digest, reference)) return;
  for (auto _ : state) {
    oauth::hmac_sha1(data.data(), data.size(), key.data(), key.size(), digest);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_HmacSha1_OpenSsl(benchmark::State& state) {
  const std::vector<unsigned char> data = RandomBytes(static_cast<std::size_t>(state.range(0)));
  const std::vector<unsigned char>& key = SigningKey();
  OpenSslHmacSha1 hmac;
  unsigned char digest[EVP_MAX_MD_SIZE];
  for (auto _ : state) {
    if (!hmac.Sign(key, data, digest)) state.SkipWithError("EVP MAC failed");
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_Sha1_Ours)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
BENCHMARK(BM_Sha1_OpenSsl)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
BENCHMARK(BM_HmacSha1_Ours)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
BENCHMARK(BM_HmacSha1_OpenSsl)->Arg(kOneMebibyte)->Arg(kTypicalRequest);
