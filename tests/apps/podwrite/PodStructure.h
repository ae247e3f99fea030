// A structural walk of POD files for tests, written from the block grammar alone (not from the
// writer): markers nest and close with their end markers, every length stays inside its parent,
// the version block comes first, the scene's counts equal its blocks, and each mesh, node, camera
// and material refers only to data and indices that exist.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace pod_test {

// One parsed block. IsNested decides by tag which half is filled: a leaf keeps its raw bytes in
// payload, a nested block keeps its parsed blocks in children, in file order.
struct Block {
  uint32_t tag = 0;
  std::string payload;          // leaf blocks
  std::vector<Block> children;  // nested blocks

  // Counts matches only: nth drops just when the tag matches, since && skips the decrement
  // otherwise. With children 2012, 2013, 2012, Child(2012, 1) passes over the first match and
  // returns the third child. Null when there are not that many.
  const Block* Child(uint32_t wanted, std::size_t nth = 0) const {
    for (const Block& child : children) {
      if (child.tag == wanted && nth-- == 0) return &child;
    }
    return nullptr;
  }
  std::size_t Count(uint32_t wanted) const {
    std::size_t count = 0;
    for (const Block& child : children) count += child.tag == wanted ? 1 : 0;
    return count;
  }
  // The index counts 4-byte words, and the payload must hold at least index * 4 + 4 bytes. The
  // copy goes through memcpy because the string's bytes need not be aligned for a uint32_t.
  uint32_t U32(std::size_t index = 0) const {
    uint32_t value = 0;
    std::memcpy(&value, payload.data() + index * 4, 4);
    return value;
  }
  // The same four bytes read as signed: 0xFFFFFFFF becomes -1, which CheckScene accepts as a
  // parent, material or texture index.
  int32_t I32() const { return static_cast<int32_t>(U32()); }
};

// A marker does not say whether its block is nested, so Blocks relies on this set. A container tag
// left out of it would be taken as a leaf and its inner blocks never looked at.
inline bool IsNested(uint32_t tag) {
  static const std::set<uint32_t> nested{1001, 2010, 2011, 2012, 2013, 2014, 2015, 6003,
                                         6006, 6007, 6008, 6009, 6010, 6011, 6012, 6013};
  return nested.count(tag) != 0;
}

// Holds a reference to the bytes, not a copy, so the string must outlive the walker.
class Walker {
 public:
  explicit Walker(const std::string& bytes) : bytes_(bytes) {}

  // The top-level blocks; false with `error` on the first structural fault.
  bool Walk(std::vector<Block>& top, std::string& error) {
    std::size_t at = 0;
    if (!Blocks(at, bytes_.size(), 0, top, error)) return false;
    // The payload is eleven bytes: ten characters plus the literal's terminating zero, which the
    // explicit length keeps in the comparison.
    if (top.empty() || top[0].tag != 1000 || top[0].payload != std::string("AB.POD.2.0", 11)) {
      error = "the file does not open with the version block";
      return false;
    }
    return true;
  }

 private:
  bool Marker(std::size_t& at, std::size_t end, uint32_t& tag, uint32_t& length, std::string& error) {
    // The subtraction cannot wrap, because the caller loops only while at < end and a leaf's
    // length is checked before at moves over it.
    if (end - at < 8) {
      error = "marker cut short at " + std::to_string(at);
      return false;
    }
    std::memcpy(&tag, bytes_.data() + at, 4);
    std::memcpy(&length, bytes_.data() + at + 4, 4);
    at += 8;
    return true;
  }

  // Reads blocks until `end`, or until the end marker of `parent` (0: top level).
  bool Blocks(std::size_t& at, std::size_t end, uint32_t parent, std::vector<Block>& out,
              std::string& error) {
    // The position is shared by reference through the recursion: a nested call consumes everything
    // up to and including its own end marker, and the parent carries on right after it. On entry
    // error must be empty, since the nested branch tells its two failures apart by that.
    while (at < end) {
      uint32_t tag = 0;
      uint32_t length = 0;
      if (!Marker(at, end, tag, length, error)) return false;
      // An end marker is the block's tag with the top bit set: block 1001 (0x3E9) is closed by
      // 0x800003E9. At top level there is nothing to close, so each end marker falls through to
      // the error below.
      if (parent != 0 && tag == (parent | 0x80000000u)) {
        if (length != 0) error = "end marker with a length";
        return length == 0;
      }
      if ((tag & 0x80000000u) != 0) {
        error = "end marker " + std::to_string(tag & 0x7FFFFFFFu) + " without its block";
        return false;
      }
      Block block;
      block.tag = tag;
      if (IsNested(tag)) {
        // A non-zero length stops the || before the recursion, so error is still empty and the
        // message below is supplied. If the recursion failed, its more exact message is kept.
        if (length != 0 || !Blocks(at, end, tag, block.children, error)) {
          if (error.empty()) error = "nested block " + std::to_string(tag) + " opens with a length";
          return false;
        }
      } else {
        // Compared with the bytes left rather than by adding length to at, so that a huge length
        // cannot overflow the sum.
        if (length > end - at) {
          error = "block " + std::to_string(tag) + " runs past its parent";
          return false;
        }
        block.payload = bytes_.substr(at, length);
        at += length;
      }
      out.push_back(std::move(block));
    }
    // Here the bytes ran out. That is the normal end at top level, but a nested block can end
    // properly only through its end marker above.
    if (parent != 0) error = "block " + std::to_string(parent) + " is never closed";
    return parent == 0;
  }

  const std::string& bytes_;
};

// True when every block of `kind` holds the children the checks below read.
inline bool HasChildren(const Block& scene, uint32_t kind, std::initializer_list<uint32_t> tags,
                        std::string& error) {
  // A scene with no block of this kind passes. Once this has succeeded, the listed children may be
  // dereferenced without a null check.
  for (std::size_t i = 0; i < scene.Count(kind); ++i) {
    for (uint32_t tag : tags) {
      if (scene.Child(kind, i)->Child(tag) == nullptr) {
        error = "block " + std::to_string(kind) + " #" + std::to_string(i) + " lacks " + std::to_string(tag);
        return false;
      }
    }
  }
  return true;
}

// Checks a walked scene's references and sizes; false with `error` naming the first fault.
inline bool CheckScene(const Block& scene, std::string& error) {
  // Must run before the loops below, which follow these children without testing for null.
  if (!HasChildren(scene, 2012, {6000, 6001, 6003, 6006, 6014}, error) ||
      !HasChildren(scene, 2013, {5000, 5002, 5003}, error) || !HasChildren(scene, 2015, {3001}, error)) {
    return false;
  }
  for (std::size_t m = 0; m < scene.Count(2012); ++m) {
    // 6003 and 6006 are already known to exist; 6007 and 6010 are optional, but when present they
    // need all three children as well.
    for (uint32_t tag : {6003u, 6006u, 6007u, 6010u}) {
      const Block* attribute = scene.Child(2012, m)->Child(tag);
      if (attribute != nullptr &&
          (!attribute->Child(9001) || !attribute->Child(9002) || !attribute->Child(9003))) {
        error = "mesh attribute " + std::to_string(tag) + " lacks its type, stride or data";
        return false;
      }
    }
  }
  // A missing count reads as 0, so it agrees with a scene that has no blocks of that kind.
  const auto count = [&](uint32_t tag) { return scene.Child(tag) ? scene.Child(tag)->U32() : 0u; };
  const uint32_t frames = count(2009);
  const struct {
    uint32_t count_tag;
    uint32_t block_tag;
  } pairs[] = {{2002, 2010}, {2003, 2011}, {2004, 2012}, {2005, 2013}, {2007, 2014}, {2008, 2015}};
  for (const auto& pair : pairs) {
    if (count(pair.count_tag) != scene.Count(pair.block_tag)) {
      error = "count " + std::to_string(pair.count_tag) + " differs from its blocks";
      return false;
    }
  }
  // An absent track is accepted. One that is present holds width 4-byte values per frame: 10
  // frames at width 3 need exactly 120 bytes. The cast widens the product before it is multiplied
  // out.
  const auto track = [&](const Block& owner, uint32_t tag, uint32_t width) {
    const Block* block = owner.Child(tag);
    return block == nullptr || block->payload.size() == static_cast<std::size_t>(frames) * width * 4;
  };
  for (std::size_t m = 0; m < scene.Count(2012); ++m) {
    const Block& mesh = *scene.Child(2012, m);
    const uint32_t vertices = mesh.Child(6000)->U32();
    const uint32_t faces = mesh.Child(6001)->U32();
    const Block* interleaved = mesh.Child(6014);
    const uint32_t stride = mesh.Child(6006)->Child(9002)->U32();
    if (interleaved == nullptr ||
        interleaved->payload.size() != static_cast<std::size_t>(vertices) * stride) {
      error = "mesh " + std::to_string(m) + ": interleaved data is not vertex count times stride";
      return false;
    }
    // For these attributes 9003 holds a byte offset inside the vertex and 9001 a number of 4-byte
    // values. Offset 12 with 3 values ends at byte 24, which fits a stride of 32.
    for (uint32_t tag : {6006u, 6007u, 6010u}) {
      const Block* attribute = mesh.Child(tag);
      if (attribute != nullptr &&
          attribute->Child(9003)->U32() + attribute->Child(9001)->U32() * 4 > stride) {
        error = "mesh " + std::to_string(m) + ": an attribute lies outside the vertex";
        return false;
      }
    }
    // Under 6003, unlike the attributes above, 9003 carries the index bytes themselves.
    const std::string& indices = mesh.Child(6003)->Child(9003)->payload;
    if (indices.size() != static_cast<std::size_t>(faces) * 6) {
      error = "mesh " + std::to_string(m) + ": index data is not three 16-bit indices per face";
      return false;
    }
    // The size is a multiple of 6 by now, so each two-byte read stays inside the data.
    for (std::size_t i = 0; i < indices.size(); i += 2) {
      uint16_t index = 0;
      std::memcpy(&index, indices.data() + i, 2);
      if (index >= vertices) {
        error = "mesh " + std::to_string(m) + ": index past the last vertex";
        return false;
      }
    }
  }
  const int32_t nodes = static_cast<int32_t>(count(2005));
  for (std::size_t n = 0; n < scene.Count(2013); ++n) {
    const Block& node = *scene.Child(2013, n);
    const int32_t parent = node.Child(5003)->I32();
    const int32_t material = node.Child(5002)->I32();
    const int32_t object = node.Child(5000)->I32();
    // The node order gives the meaning of the object index: mesh nodes first, then as many as 2003
    // counts, then cameras. With counts 3, 1 and 2, nodes 0 to 2 are meshes, node 3 is neither and
    // nodes 4 and 5 are cameras.
    const bool is_mesh = n < count(2006);
    const bool is_camera =
        !is_mesh && n < count(2006) + count(2003) + count(2002) && n >= count(2006) + count(2003);
    // -1 is allowed for parent and material, but not for the object of a mesh or camera node. For
    // other nodes the object index is not checked.
    if (parent < -1 || parent >= nodes || parent == static_cast<int32_t>(n) || material < -1 ||
        material >= static_cast<int32_t>(count(2008)) ||
        (is_mesh && (object < 0 || object >= static_cast<int32_t>(count(2004)))) ||
        (is_camera && (object < 0 || object >= static_cast<int32_t>(count(2002))))) {
      error = "node " + std::to_string(n) + ": an index is out of range";
      return false;
    }
    if (!track(node, 5007, 3) || !track(node, 5008, 4) || !track(node, 5009, 7)) {
      error = "node " + std::to_string(n) + ": a track does not hold one record per frame";
      return false;
    }
  }
  for (std::size_t c = 0; c < scene.Count(2010); ++c) {
    if (!track(*scene.Child(2010, c), 8004, 1)) {
      error = "camera " + std::to_string(c) + ": field of view track length";
      return false;
    }
  }
  for (std::size_t t = 0; t < scene.Count(2015); ++t) {
    const int32_t texture = scene.Child(2015, t)->Child(3001)->I32();
    if (texture < -1 || texture >= static_cast<int32_t>(count(2007))) {
      error = "material " + std::to_string(t) + ": texture index out of range";
      return false;
    }
  }
  return true;
}

// Walks and checks a whole file; the scene block in `scene`.
inline bool CheckFile(const std::string& bytes, Block& scene, std::string& error) {
  std::vector<Block> top;
  if (!Walker(bytes).Walk(top, error)) return false;
  // Walk has already shown that the first block is the version block, so only the number of blocks
  // and the second tag remain to be tested.
  if (top.size() != 2 || top[1].tag != 1001) {
    error = "expected the version block and one scene block";
    return false;
  }
  // Filled before the scene is checked, so the caller also has the blocks when CheckScene fails.
  scene = top[1];
  return CheckScene(scene, error);
}

}  // namespace pod_test
