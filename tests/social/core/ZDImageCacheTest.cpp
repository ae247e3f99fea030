// The image cache and the packaged-image loader: one read per name, misses not remembered, memory
// warnings and purges, and images held elsewhere surviving purgeUnreferenced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/files/Paths.h"
#include "social/core/views/ZDImageCache.h"
#include "social/core/views/ZDImageLoader.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// Bundle root and cache are process-wide, so each test gets an emptied folder and a newly
// initialized cache, and TearDown undoes both.
class ZDImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the tests of this suite in parallel processes.
    bundle_ = test_support::testFolder("image_cache_bundle");
    // A file left by an earlier run would make a name load that a test expects to be missing, such
    // as ZDLater.png.
    std::filesystem::remove_all(bundle_);
    std::filesystem::create_directories(bundle_);
    plat::Paths::setBundleRoot(bundle_);
    ZDImageCache::initializeCache();
  }
  void TearDown() override {
    ZDImageCache::shutdownCache();
    plat::Paths::setBundleRoot({});
  }

  // The height is fixed at 2, so the width alone tells which version of a file was loaded. The
  // temporary stream closes at the end of the statement, which puts the bytes in the file before
  // the next load.
  void writeImage(const std::string& name, int width) {
    std::ofstream(bundle_ / name, std::ios::binary) << test_support::pngFile(width, 2);
  }

  std::filesystem::path bundle_;
};

TEST_F(ZDImageCacheTest, SameNameTwiceReadsTheFileOnce) {
  writeImage("ZDIcon.png", 4);
  ns::Ref<ui::Image> first = ZDImageLoader::loadImage("ZDIcon.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), (ui::Size{4, 2}));
  writeImage("ZDIcon.png", 9);  // a second read would see the new width
  EXPECT_EQ(ZDImageLoader::loadImage("ZDIcon.png").get(), first.get());
  EXPECT_EQ(ZDImageCache::sharedInstance()->fetch("ZDIcon.png").get(), first.get());
}

TEST_F(ZDImageCacheTest, MissingNameStoresNothingAndIsLookedUpAgain) {
  EXPECT_FALSE(ZDImageLoader::loadImage("ZDLater.png"));
  EXPECT_EQ(ZDImageCache::sharedInstance()->count(), 0u);
  // A file that is there but cannot be decoded must count as a miss too, just like an absent one.
  std::ofstream(bundle_ / "ZDBroken.png") << "not an image";
  EXPECT_FALSE(ZDImageLoader::loadImage("ZDBroken.png"));
  EXPECT_EQ(ZDImageCache::sharedInstance()->count(), 0u);
  // The same name failed above; a remembered miss would make this load fail again.
  writeImage("ZDLater.png", 3);
  ASSERT_TRUE(ZDImageLoader::loadImage("ZDLater.png"));
  EXPECT_EQ(ZDImageCache::sharedInstance()->count(), 1u);
}

TEST_F(ZDImageCacheTest, MemoryWarningEmptiesTheCache) {
  writeImage("ZDIcon.png", 4);
  // Holding this reference across the warning shows that the cache drops even images in use
  // elsewhere, unlike purgeUnreferenced.
  ns::Ref<ui::Image> before = ZDImageLoader::loadImage("ZDIcon.png");
  ns::NotificationCenter::defaultCenter().postNotification(
      ui::kApplicationDidReceiveMemoryWarningNotification);
  EXPECT_EQ(ZDImageCache::sharedInstance()->count(), 0u);
  writeImage("ZDIcon.png", 6);
  ns::Ref<ui::Image> after = ZDImageLoader::loadImage("ZDIcon.png");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->size(), (ui::Size{6, 2})) << "loaded from the bundle again";
  // A cache that was shut down no longer listens.
  ZDImageCache::shutdownCache();
  // Nothing is asserted here: the post only has to return normally. TearDown then shuts the cache
  // down a second time.
  ns::NotificationCenter::defaultCenter().postNotification(
      ui::kApplicationDidReceiveMemoryWarningNotification);
}

TEST_F(ZDImageCacheTest, PurgeUnreferencedKeepsImagesHeldElsewhere) {
  ZDImageCache* cache = ZDImageCache::sharedInstance();
  writeImage("held.png", 2);
  writeImage("dropped.png", 2);
  ns::Ref<ui::Image> held = ZDImageLoader::loadImage("held.png");
  // The returned reference dies with this statement, leaving the image to the cache alone.
  ZDImageLoader::loadImage("dropped.png");
  cache->store(ui::Image::imageNamed("by-url"), "https://127.0.0.1/a.png");
  cache->store(nullptr, "nothing");
  cache->purgeUnreferenced();
  EXPECT_EQ(cache->fetch("held.png").get(), held.get());
  EXPECT_FALSE(cache->fetch("dropped.png"));
  EXPECT_FALSE(cache->fetch("https://127.0.0.1/a.png"));
  // Four names were passed in, and only held.png is left; the null image leaves no entry either.
  EXPECT_EQ(cache->count(), 1u);
  // A full purge ignores outside references: `held` is still in scope, yet its entry goes.
  cache->purge();
  EXPECT_FALSE(cache->fetch("held.png"));
}

}  // namespace
