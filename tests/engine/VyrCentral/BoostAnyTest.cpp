// boost::any: engine type keys and names of every held type (object pointers with a pointer-sized
// key), cloning copies, typed access, and four-component vectors kept whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/VyrCentral/objects/BoostAny.h"

namespace {

// The key is pointer-sized because an object pointer's key is built from an address.
struct HeldCase {
  boost::any value;
  uintptr_t key;
  const char* name;
};

TEST(BoostAnyTest, HoldersReportTheEngineKeyAndName) {
  VyrObject object;
  // The class's runtime type id, itself an address, with the top bit set: bit 63 where pointers
  // have 64 bits.
  const uintptr_t object_key =
      reinterpret_cast<uintptr_t>(VyrObject::class_RTTID) | (uintptr_t{1} << (sizeof(uintptr_t) * 8 - 1));
  // The type of each initialiser decides what is held, hence the casts and the u suffix. The
  // object pointer must remain last, because it is read back through cases.back() below.
  const std::vector<HeldCase> cases = {
      {true, 2, "bool"},
      {'c', 3, "char"},
      {short{-3}, 4, "short"},
      {5, 5, "int"},
      {static_cast<unsigned char>(200), 8, "uchar"},
      {static_cast<unsigned short>(60000), 9, "ushort"},
      {4000000000u, 10, "uint"},
      {1.5f, 13, "float"},
      {2.5, 14, "double"},
      {VyrString("text"), 15, "string"},
      {VyrVector3(1, 2, 3), 17, "vector3"},
      {VyrVector4(1, 2, 3), 18, "vector4"},
      {VyrQuaternion(), 19, "quaternion"},
      {VyrVector<int>(), 101, "intvector"},
      {VyrVector<float>(), 102, "floatvector"},
      {VyrVector<VyrString>(), 103, "stringvector"},
      {&object, object_key, "VyrObject"},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.value.empty());
    EXPECT_EQ(c.value.type(), c.key);
    EXPECT_STREQ(c.value.type_name(), c.name);
    const boost::any copy(c.value);
    EXPECT_EQ(copy.type(), c.key);
  }
  // The object key keeps the whole address: it does not fit 32 bits.
  EXPECT_GT(object_key, uintptr_t{UINT32_MAX});
  // What is held is the pointer, so the cast gives back the address of the original object and not
  // of a clone.
  EXPECT_EQ(*boost::any_cast<VyrObject*>(&cases.back().value), &object);

  const boost::any empty;
  EXPECT_TRUE(empty.empty());
  // An empty any has key 0 and an empty name, not a null one, so the name can be compared
  // directly.
  EXPECT_EQ(empty.type(), 0u);
  EXPECT_STREQ(empty.type_name(), "");
}

TEST(BoostAnyTest, CopiesCloneAndCastsCheckTheExactType) {
  boost::any original = VyrString("first");
  boost::any copy = original;
  *boost::any_cast<VyrString>(&copy) = "changed";
  EXPECT_EQ(*boost::any_cast<VyrString>(&original), "first");
  EXPECT_EQ(*boost::any_cast<VyrString>(&copy), "changed");

  // The pointer form of the cast reports a mismatch, or a null any, by returning null; it neither
  // converts nor throws.
  EXPECT_EQ(boost::any_cast<int>(&original), nullptr);
  EXPECT_EQ(boost::any_cast<VyrString>(static_cast<const boost::any*>(nullptr)), nullptr);
  EXPECT_EQ(boost::any_cast<unsigned int>(static_cast<const boost::any*>(&original)), nullptr);

  original = 7;  // assigning a value replaces the holder
  EXPECT_EQ(original.type(), 5u);
  EXPECT_EQ(*boost::any_cast<int>(&original), 7);
  // Exchanges the held values along with their types: the int moves to copy and the string to
  // original.
  original.swap(copy);
  EXPECT_EQ(*boost::any_cast<VyrString>(&original), "changed");
  EXPECT_EQ(*boost::any_cast<int>(&copy), 7);

  // Assigning to itself must leave the value alive, so the old holder may not be released before
  // its value has been cloned.
  boost::any& alias = copy;
  copy = alias;
  EXPECT_EQ(*boost::any_cast<int>(&copy), 7);
  copy = boost::any();
  EXPECT_TRUE(copy.empty());
}

TEST(BoostAnyTest, AFourComponentVectorKeepsWThroughEveryCopy) {
  VyrVector4 vector(1, 2, 3);
  // The constructor is given three components, so w is set separately, to a value unlike the
  // others, to show up if a copy drops it.
  vector.w = 4;
  boost::any held(vector);
  EXPECT_FLOAT_EQ(boost::any_cast<VyrVector4>(&held)->w, 4.0f);
  const boost::any copy(held);
  EXPECT_FLOAT_EQ(boost::any_cast<VyrVector4>(&copy)->w, 4.0f);
  boost::any assigned;
  assigned = copy;
  EXPECT_FLOAT_EQ(boost::any_cast<VyrVector4>(&assigned)->w, 4.0f);
  // Assigns the vector itself rather than another any, which takes the path that makes a new
  // holder from a value.
  assigned = vector;
  EXPECT_FLOAT_EQ(boost::any_cast<VyrVector4>(&assigned)->w, 4.0f);
}

}  // namespace
