// The file system's asynchronous read thread: started by Initialise, serving queued reads in order,
// stopped by Cleanup without hanging, and settling reads it will never serve.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/VyrCore/files/VyrAsyncFileReader.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/threads/VyrSemaphore.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

using file_test::MemoryFileDriver;

// Waits, for at most half a minute (a loaded machine may hold a thread back for seconds), until
// `condition` holds.
template <typename Condition>
bool Eventually(Condition condition) {
  // A steady clock, so that a change of the system time cannot shorten or stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// Reads block until the test opens the gate; `entered` is signalled as each read begins.
class GatedDriver : public MemoryFileDriver {
 public:
  uint32_t Read(void* buffer, uint32_t size, uint32_t count, void* handle) override {
    // Signalled before blocking at the gate, so a test that has waited on `entered` knows the read
    // has begun and cannot finish yet.
    entered.Signal(1);
    gate.Wait();
    return MemoryFileDriver::Read(buffer, size, count, handle);
  }
  VyrSemaphore entered{0, 100};
  VyrSemaphore gate{0, 100};
};

class VyrAsyncFileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrFileSystem::Initialise();
    auto memory = std::make_unique<MemoryFileDriver>();
    memory->files["data"] = "0123456789";
    auto gated_driver = std::make_unique<GatedDriver>();
    gated_driver->files["slow"] = "abcdef";
    // Taken before the driver is moved into the file system; usable only as long as the file
    // system keeps the driver.
    gated = gated_driver.get();
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(memory)));
    ASSERT_TRUE(VyrFileSystem::AddDriver("gated", std::move(gated_driver)));
  }
  void TearDown() override { VyrFileSystem::Cleanup(); }

  GatedDriver* gated = nullptr;
};

TEST_F(VyrAsyncFileReaderTest, InitialiseStartsTheThreadWhichServesQueuedReadsInOrder) {
  EXPECT_TRUE(VyrFileSystem::IsAsyncReadThreadRunning());
  VyrFile* file = VyrFileSystem::OpenFile("mem:data", "rb");
  ASSERT_NE(file, nullptr);
  char first[4] = {};
  char second[10] = {};
  // Asks for two elements of two bytes. On completion `count` holds the elements actually read.
  VyrAsyncReadJob job_one{file, first, 2, 2};
  VyrAsyncReadJob job_two{file, second, 1, 10};
  EXPECT_TRUE(VyrFileSystem::QueueAsyncRead(job_one));
  EXPECT_TRUE(VyrFileSystem::QueueAsyncRead(job_two));
  // Waiting for the second job is enough: reads are served in order, so the first must be done by
  // then. Both share the file's cursor, which is why the second starts at "4".
  ASSERT_TRUE(Eventually([&] { return job_two.done.load(); }));
  EXPECT_TRUE(job_one.done.load());
  EXPECT_EQ(job_one.count, 2u);
  EXPECT_EQ(std::string(first, 4), "0123");
  EXPECT_EQ(job_two.count, 6u);  // what was left of the file
  EXPECT_EQ(std::string(second, 6), "456789");
  EXPECT_TRUE(VyrFileSystem::CloseFile(file));
}

TEST_F(VyrAsyncFileReaderTest, CleanupStopsTheThreadAndLaterReadsAreSettledAtOnce) {
  for (int cycle = 0; cycle < 20; ++cycle) {
    VyrFileSystem::Cleanup();
    EXPECT_FALSE(VyrFileSystem::IsAsyncReadThreadRunning());
    VyrFileSystem::Initialise();
    EXPECT_TRUE(VyrFileSystem::IsAsyncReadThreadRunning());
  }
  VyrFileSystem::Cleanup();
  char buffer[4];
  // The null file is never used, since a read queued after Cleanup is settled without being
  // served.
  VyrAsyncReadJob job{nullptr, buffer, 1, 4};
  EXPECT_FALSE(VyrFileSystem::QueueAsyncRead(job));
  // A refused job is still marked done, so that code waiting for it does not wait forever.
  EXPECT_TRUE(job.done.load());
  EXPECT_EQ(job.count, 0u);
}

TEST_F(VyrAsyncFileReaderTest, StoppingFinishesTheReadUnderWayAndSettlesTheQueuedOnes) {
  VyrFile* file = VyrFileSystem::OpenFile("gated:slow", "rb");
  ASSERT_NE(file, nullptr);
  // A reader of the test's own, apart from the file system's thread, so that it can be stopped
  // while a read is held at the gate.
  VyrAsyncFileReader reader;
  ASSERT_TRUE(reader.Start());
  char under_way_buffer[3] = {};
  char queued_buffer[3] = {};
  VyrAsyncReadJob under_way{file, under_way_buffer, 1, 3};
  VyrAsyncReadJob queued{file, queued_buffer, 1, 3};
  ASSERT_TRUE(reader.Queue(under_way));
  gated->entered.Wait();  // the thread is inside the first read
  ASSERT_TRUE(reader.Queue(queued));

  // Stop waits for the read under way, which cannot end until the gate opens below, so it needs a
  // thread of its own.
  std::thread stopper([&reader] { reader.Stop(); });
  // The stop must have been requested before the gate opens; otherwise the reader could finish the
  // first read and begin the queued one.
  ASSERT_TRUE(Eventually([&reader] { return !reader.IsRunning(); }));
  // Opens the gate for one read only. Were the queued job served as well, it would block there and
  // the join would hang.
  gated->gate.Signal(1);
  stopper.join();

  EXPECT_TRUE(under_way.done.load());
  EXPECT_EQ(under_way.count, 3u);
  EXPECT_EQ(std::string(under_way_buffer, 3), "abc");
  EXPECT_TRUE(queued.done.load());
  EXPECT_EQ(queued.count, 0u);
  EXPECT_FALSE(reader.Queue(queued));
  EXPECT_TRUE(VyrFileSystem::CloseFile(file));
}

}  // namespace
