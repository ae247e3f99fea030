// Cloud storage against the stand-in: key rules, the size limit after compression, the failure
// statuses, downloads with and without compression, the key index through ZDCloudStorage's
// delegate, the headerless legacy form against Python's zlib and its 16 MiB bound, and the
// storage-service form body.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "social/services/common/ZDCompressableData.h"
#include "social/services/common/ZDLegacyBlobCodec.h"
#include "social/services/scores/ZDS3UploadParameters.h"
#include "social/services/storage/ZDCloudStorage.h"
#include "social/services/storage/ZDCloudStorageDelegate.h"
#include "social/services/storage/ZDCloudStorageService.h"
#include "tests/social/services/ZDScoresFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using scores_test::ScoresFixture;

// Records what the service's delegates receive: a status code, bytes, or a series.
class StorageRecorder final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  // Bytes are kept only when the value carries some, so a success without data leaves an earlier
  // download's bytes in place. Clearing calls does not reset data either, so a test should compare
  // data only after a success that brings bytes.
  void onSuccess(const ns::Value& value, const ns::Value&) {
    calls.push_back("success");
    if (value.data() != nullptr) data = *value.data();
  }
  // The status code becomes part of the recorded text, so one comparison checks both the outcome
  // and its code. A value that holds no status object is recorded as "failure -1", which matches
  // none of the expected texts.
  void onFailure(const ns::Value& value, const ns::Value&) {
    const auto status = value.objectAs<ZDCloudStorageStatus_Object>();
    calls.push_back("failure " + std::to_string(status ? status->getStatusCode() : -1));
  }
  ZDDelegate success() { return ZDDelegate(this, &StorageRecorder::onSuccess); }
  ZDDelegate failure() { return ZDDelegate(this, &StorageRecorder::onFailure); }

  // One entry for each answer, in order of arrival. The tests compare the whole list, so a second
  // or unexpected callback fails them too.
  std::vector<std::string> calls;
  std::optional<ns::Data> data;
};

// The keys are optional so that a delivered but empty list can be told apart from no delivery at
// all. Failures are counted rather than flagged, so a repeated failure callback would show.
class KeysDelegate final : public ZDCloudStorageDelegate {
 public:
  void didDownloadKeysForCurrentUser(const std::vector<std::string>& downloaded) override { keys = downloaded; }
  void didFailDownloadKeysForCurrentUser() override { ++failures; }
  std::optional<std::vector<std::string>> keys;
  int failures = 0;
};

// The fixed seed gives the same bytes on each run. Such bytes hardly compress, so 300000 of them
// are still about 300000 after compression, which is what the size limit test needs.
ns::Data randomBytes(size_t length) {
  std::mt19937 generator(20261213);
  std::vector<uint8_t> bytes(length);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
  return ns::Data(std::move(bytes));
}

class CloudStorage : public ScoresFixture {
 protected:
  void SetUp() override {
    ScoresFixture::SetUp();
    goOnline();
    ZDCloudStorageService::initializeService();
    recorder_ = ns::make<StorageRecorder>();
  }
  // The delegate is cleared and the service shut down while the recorder is still held, because
  // the callbacks handed to the service point at it. The base fixture is taken down last.
  void TearDown() override {
    ZDCloudStorage::setDelegate(nullptr);
    ZDCloudStorageService::shutdownService();
    recorder_ = nullptr;
    ScoresFixture::TearDown();
  }

  // Returns at once if an answer is already recorded, so calls must be cleared before waiting for
  // a second request; otherwise the old answer would be taken for the new one.
  bool waitForAnswer() {
    return test_support::pumpMainRunLoopUntil([&] { return !recorder_->calls.empty(); });
  }

  // The result is null when the service refuses the upload. In that case the failure is already in
  // the recorder when this returns, and there is nothing to wait for.
  ns::Ref<ZDRequestHandle> upload(const ns::Data& blob, const std::string& key) {
    return ZDCloudStorageService::uploadBlob(blob, key, recorder_->success(), recorder_->failure());
  }

  // Runs Python's zlib on the file's bytes ("compress" or "decompress") and reads the result.
  ns::Data pythonZlib(const char* operation, const ns::Data& input) const {
    const auto in = folder_ / "zlib.in";
    const auto out = folder_ / "zlib.out";
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before Python opens it. Binary mode keeps the bytes unchanged.
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(input.bytes()),
                                              static_cast<std::streamsize>(input.length()));
    // The operation is pasted into the Python source as a function name, so it must be a zlib
    // function that takes the bytes as its one argument. The two paths travel as quoted arguments
    // instead.
    const std::string command = std::string("/usr/bin/python3 -c \"import sys, zlib; open(sys.argv[2], 'wb')"
                                            ".write(zlib.") + operation + "(open(sys.argv[1], 'rb').read()))\" '" +
                                in.string() + "' '" + out.string() + "'";
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns data.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(out, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. A stream buffer iterator also keeps whitespace bytes, which formatted reading
    // would skip.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ns::Data::fromString(bytes);
  }

  ns::Ref<StorageRecorder> recorder_;
};

TEST_F(CloudStorage, KeysOutsideTheRuleAreRefusedWithoutARequest) {
  for (const char* key : {"a", "Save_1-b"}) EXPECT_TRUE(ZDCloudStorageService::keyIsValid(key)) << key;
  // In order: an empty key, a leading digit, a leading underscore, a dot, a blank and letters
  // outside ASCII. Digits and underscores are accepted further in, as "Save_1-b" shows.
  for (const char* key : {"", "1abc", "_x", "a.b", "a b", "\xc3\xa9t\xc3\xa9"}) {
    recorder_->calls.clear();
    EXPECT_FALSE(upload(ns::Data::fromString("x"), key)) << key;
    // The run loop is not pumped between the call and this check, so the failure has to be
    // delivered inside the call itself.
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure 406"}) << "refused before returning: " << key;
    recorder_->calls.clear();
    EXPECT_FALSE(ZDCloudStorageService::downloadBlobWithKey(key, recorder_->success(), recorder_->failure()));
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure 406"}) << key;
  }
  // The key is valid here, so the absent blob alone is what makes the service return no handle.
  EXPECT_FALSE(ZDCloudStorageService::uploadBlob(std::nullopt, "a", recorder_->success(), recorder_->failure()));
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(CloudStorage, TheLimitAppliesAfterCompressionAndBeforeTheKeyCheck) {
  // This upload breaks both rules, being too large and having a key with a leading digit. Getting
  // 507 and not 406 shows that the size is checked first.
  EXPECT_FALSE(upload(randomBytes(300000), "1abc"));
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure 507"});
  EXPECT_TRUE(server_.requests().empty());

  recorder_->calls.clear();
  // The same 300000 bytes in length as the refused blob, but all zero. It is accepted because the
  // limit is measured on the compressed form.
  const ns::Data zeros(std::vector<uint8_t>(300000, 0));
  EXPECT_TRUE(upload(zeros, "zeros"));
  ASSERT_TRUE(waitForAnswer());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  ASSERT_EQ(server_.requests().size(), 1u);
  // A copy, so it does not depend on the server's list, which the download further down may
  // extend.
  const standin::RecordedRequest sent = server_.requests()[0];
  EXPECT_EQ(sent.parameter("key"), "zeros");
  const auto blobPart = std::find_if(sent.parts.begin(), sent.parts.end(),
                                     [](const standin::RecordedPart& part) { return part.name == "blob"; });
  ASSERT_NE(blobPart, sent.parts.end());
  EXPECT_EQ(blobPart->data.substr(0, 8), "ZDZLHDR0");
  // Deflate shrinks data by about 1032 to 1 at best, so 300000 zeros need roughly 300 bytes plus
  // the container's header. The bound leaves ample room for other compression settings.
  EXPECT_LT(blobPart->data.size(), 2000u);

  recorder_->calls.clear();
  ZDCloudStorageService::downloadBlobWithKey("zeros", recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForAnswer());
  // The recorder's data is optional, so this comparison also fails when the success brought no
  // bytes.
  EXPECT_EQ(recorder_->data, zeros);
}

// The rows show that 507 keeps its meaning only for an upload. The same status on a download
// becomes 404, as does a 500 on an upload, while a dropped connection becomes 504 in both
// directions.
TEST_F(CloudStorage, FailuresMapToTheirStatuses) {
  struct Case {
    const char* method;
    const char* path;
    int status;
    bool disconnect;
    const char* expected;
  };
  // A dropped connection stays scripted (repeat): the transfer layer may retry it once.
  for (const Case& c : {Case{"POST", "/cloud_stores", 507, false, "failure 507"},
                        Case{"POST", "/cloud_stores", 500, false, "failure 404"},
                        Case{"GET", "/cloud_stores/k.blob", 507, false, "failure 404"},
                        Case{"POST", "/cloud_stores", 200, true, "failure 504"},
                        Case{"GET", "/cloud_stores/k.blob", 200, true, "failure 504"}}) {
    recorder_->calls.clear();
    standin::ScriptedReply reply;
    reply.method = c.method;
    reply.path = c.path;
    reply.status = c.status;
    reply.disconnect = c.disconnect;
    // The two rows that repeat are the last for their method and path, so the reply that stays
    // scripted cannot meet a later case. Keep that order when adding rows.
    reply.repeat = c.disconnect;
    server_.scriptReply(reply);
    // The text is wrapped in a string because comparing two character pointers would compare
    // addresses, not letters.
    if (std::string(c.method) == "POST") {
      upload(ns::Data::fromString("blob"), "k");
    } else {
      ZDCloudStorageService::downloadBlobWithKey("k", recorder_->success(), recorder_->failure());
    }
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{c.expected}) << c.method << " " << c.status;
  }
}

TEST_F(CloudStorage, WithCompressionOffADownloadKeepsTheStoredBytes) {
  const ns::Data plain(std::vector<uint8_t>(4000, 'z'));
  upload(plain, "kept");
  ASSERT_TRUE(waitForAnswer());
  // Compression is switched off only after the upload, so the stored blob is a container while the
  // download runs without unpacking.
  ZDCloudStorageService::sharedInstance()->disableCompression();
  recorder_->calls.clear();
  ZDCloudStorageService::downloadBlobWithKey("kept", recorder_->success(), recorder_->failure());
  ASSERT_TRUE(waitForAnswer());
  ASSERT_TRUE(recorder_->data);
  EXPECT_EQ(recorder_->data->text().substr(0, 8), "ZDZLHDR0") << "header and all";
  // The service's switch does not reach ZDCompressableData, which still unpacks the container
  // here. That class has its own switch, and with it set the container would come back unchanged.
  EXPECT_EQ(ZDCompressableData::uncompressedDataFromSerializedData(*recorder_->data), plain);
}

TEST_F(CloudStorage, TheKeyIndexReachesTheDelegateAndAnEmptyOneFails) {
  KeysDelegate delegate;
  ZDCloudStorage::setDelegate(&delegate);
  EXPECT_TRUE(ZDCloudStorage::downloadKeysForCurrentUser());
  // Waits for either outcome, so a wrongly delivered key list ends the wait and is then caught by
  // the failure count.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.failures > 0 || delegate.keys; }));
  EXPECT_EQ(delegate.failures, 1) << "no key stored yet";

  upload(ns::Data::fromString("one"), "First");
  // The recorder is still empty at this point, because index answers go to the KeysDelegate. The
  // wait is therefore for the upload, which must be stored before the index is asked for again.
  ASSERT_TRUE(waitForAnswer());
  ZDCloudStorage::downloadKeysForCurrentUser();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.keys.has_value(); }));
  EXPECT_EQ(*delegate.keys, std::vector<std::string>{"First"});
}

TEST_F(CloudStorage, TheLegacyFormRoundTripsWithPythonsZlib) {
  ZDCloudStorageService::sharedInstance()->useLegacyHeaderlessCompression();
  // The long run makes the text compress well, and the different ending would reveal output that
  // was cut short.
  const ns::Data plain = ns::Data::fromString(std::string(5000, 'k') + "free kick");
  const std::optional<ns::Data> ours = ZDCloudStorageService::compressBlob(plain);
  ASSERT_TRUE(ours);
  EXPECT_NE(ours->text().substr(0, 8), "ZDZLHDR0");
  // Both directions are checked against Python, since a round trip through our own code alone
  // would not notice a private format. Input that is not zlib data, and empty input, give no value
  // instead of empty bytes.
  EXPECT_EQ(pythonZlib("decompress", *ours), plain);
  EXPECT_EQ(ZDCloudStorageService::uncompressBlob(pythonZlib("compress", plain)), plain);
  EXPECT_EQ(ZDCloudStorageService::uncompressBlob(ns::Data::fromString("not zlib")), std::nullopt);
  EXPECT_EQ(ZDCloudStorageService::uncompressBlob(ns::Data()), std::nullopt);
}

TEST_F(CloudStorage, TheLegacyInflaterStopsAtSixteenMebibytes) {
  const ns::Data justUnder(std::vector<uint8_t>(ZDCompressableData::kMaxUncompressedSize - 1, 0));
  const ns::Data over(std::vector<uint8_t>(ZDCompressableData::kMaxUncompressedSize + 1024, 0));
  // The input is 16778240 zeros. At deflate's best ratio of about 1032 to 1 that is some 16 kB,
  // well under the 40000 checked below.
  const std::optional<ns::Data> bomb = ZDLegacyBlobCodec::compress(over, false);
  ASSERT_TRUE(bomb);
  EXPECT_LT(bomb->length(), 40000u) << "a few kilobytes claim more than 16 MiB";
  EXPECT_EQ(ZDLegacyBlobCodec::uncompress(*bomb), std::nullopt);
  const std::optional<ns::Data> fits = ZDLegacyBlobCodec::uncompress(*ZDLegacyBlobCodec::compress(justUnder, false));
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->length(), justUnder.length());
}

TEST(S3UploadParameters, TheFormBodyIsByteExact) {
  auto parameters = ns::make<ZDS3UploadParameters>();
  parameters->setKey("blobs/1.blob");
  parameters->setAWSAccessKeyId("AK");
  parameters->setAcl("public-read");
  parameters->setPolicy("P");
  parameters->setSignature("S");
  // The constant already includes the two dashes that open a multipart delimiter, so it is used as
  // it stands before each part. Only the closing delimiter gets two more dashes at its end.
  const std::string boundary = "--8b1b0390bf21a96d7f9b6d9ef5d3438ae3556eff";
  auto field = [&](const std::string& name, const std::string& value) {
    return boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  };
  // The file part comes last because S3 ignores form fields that follow it. The blob contains a
  // zero byte, so its expected text is built with an explicit length of 5; without it the string
  // would end after "ab".
  const std::string expected = field("key", "blobs/1.blob") + field("AWSAccessKeyId", "AK") +
                               field("acl", "public-read") + field("policy", "P") + field("signature", "S") +
                               boundary +
                               "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"test.blob\"\r\n"
                               "Content-Type: \"application/octet-stream\"\r\n\r\n" +
                               std::string("ab\0\r\n", 5) + boundary + "--";
  EXPECT_EQ(parameters->createS3HttpBodyForBlob(ns::Data("ab\0", 3)).text(), expected);
}

}  // namespace
