// PodSource: see PodSource.h.
#include "apps/podwrite/PodSource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "apps/assettext/AssetOptions.h"
#include "apps/assettext/AssetSource.h"
#include "apps/podwrite/PodGeometry.h"

namespace {

using Vec3 = std::array<float, 3>;

// A node as declared, with its references still held as names. They may point to things declared
// further down, and node indices are unknown until Finish has sorted the nodes, so object,
// material and parent stay -1 until then.
struct NodeStatement {
  PodNode node;
  std::string mesh;
  std::string camera;
  std::string material;
  std::string parent;
  int line = 0;
};

// An animate statement kept for Finish. The whole line is stored because its options are parsed
// only in Track, and its number is needed for error messages.
struct Animation {
  std::string target;
  std::string channel;
  std::string shape;
  AssetSourceLine line;
};

// Collects the scene in two passes: Statement takes the lines one by one, then Finish applies the
// animations, orders the nodes and turns names into indices. Finish moves the scene out, so a
// builder serves for one text.
class SceneBuilder {
 public:
  bool Statement(const AssetSourceLine& line, std::string& problem);
  bool Finish(PodScene& scene, std::string& error);

 private:
  bool Material(const AssetSourceLine& line, AssetOptions& options, std::string& problem);
  bool Mesh(const AssetSourceLine& line, AssetOptions& options, std::string& problem);
  bool Track(const Animation& animation, std::string& error);
  std::vector<float> Curve(const std::string& shape, AssetOptions& options, std::size_t width,
                           std::string& problem);
  int32_t TextureIndex(const std::string& file);

  PodScene scene_;
  // These three maps give a name's position in the matching list of scene_, so an entry and its
  // list element must be added together.
  std::map<std::string, int32_t> meshes_;
  std::map<std::string, int32_t> materials_;
  std::map<std::string, int32_t> cameras_;
  // Camera name to the name of its target node, empty for none; resolved last, when node indices
  // are final.
  std::map<std::string, std::string> camera_targets_;
  std::vector<NodeStatement> nodes_;
  std::vector<Animation> animations_;
};

std::string Where(int line) { return "line " + std::to_string(line) + ": "; }

// Materials naming the same file share one texture entry; a new file is appended, so earlier
// indices stay valid.
int32_t SceneBuilder::TextureIndex(const std::string& file) {
  const auto found = std::find(scene_.textures.begin(), scene_.textures.end(), file);
  if (found != scene_.textures.end()) return static_cast<int32_t>(found - scene_.textures.begin());
  scene_.textures.push_back(file);
  return static_cast<int32_t>(scene_.textures.size() - 1);
}

// Starts from PodMaterial's defaults, which stand in for options not given. Statement has already
// checked that the name is there.
bool SceneBuilder::Material(const AssetSourceLine& line, AssetOptions& options, std::string& problem) {
  PodMaterial material;
  material.name = line.words[1];
  const std::string texture = options.Text("texture", "");
  // Without a texture the index stays -1 and nothing is added to the texture list.
  if (!texture.empty()) material.texture = TextureIndex(texture);
  material.opacity = options.Float("opacity", material.opacity);
  material.ambient = options.Vector3("ambient", material.ambient);
  material.diffuse = options.Vector3("diffuse", material.diffuse);
  material.specular = options.Vector3("specular", material.specular);
  material.shininess = options.Float("shininess", material.shininess);
  // The list size before the append is the new material's index, so the name must be entered
  // first. emplace refuses a name already present, which is how duplicates are found.
  if (!materials_.emplace(material.name, static_cast<int32_t>(scene_.materials.size())).second) {
    problem = "material " + material.name + " declared twice";
    return false;
  }
  scene_.materials.push_back(material);
  return true;
}

bool SceneBuilder::Mesh(const AssetSourceLine& line, AssetOptions& options, std::string& problem) {
  // Statement only guarantees the name, so the shape word is checked here before it is read.
  if (line.words.size() < 3) {
    problem = "mesh needs a name and a shape";
    return false;
  }
  const std::string& shape = line.words[2];
  PodMesh mesh;
  if (shape == "box") {
    mesh = PodGeometry::Box(options.Vector3("size", {1.0f, 1.0f, 1.0f}));
  } else if (shape == "sphere") {
    mesh = PodGeometry::UvSphere(options.Float("radius", 0.5f), options.Int("rings", 8),
                                 options.Int("segments", 12));
  } else if (shape == "cylinder") {
    mesh = PodGeometry::Cylinder(options.Float("radius", 0.5f), options.Float("length", 1.0f),
                                 options.Int("segments", 12), options.Int("axis", 1));
  } else if (shape == "grid") {
    mesh = PodGeometry::NetGrid(options.Float("width", 1.0f), options.Float("height", 1.0f),
                                options.Int("columns", 1), options.Int("rows", 1));
  } else if (shape == "disc") {
    mesh = PodGeometry::Disc(options.Float("radius", 0.5f), options.Int("segments", 16));
  } else {
    problem = "unknown shape " + shape;
    return false;
  }
  // As with materials, the index is the list size before the mesh is appended.
  if (!meshes_.emplace(line.words[1], static_cast<int32_t>(scene_.meshes.size())).second) {
    problem = "mesh " + line.words[1] + " declared twice";
    return false;
  }
  scene_.meshes.push_back(std::move(mesh));
  return true;
}

// Handles one line, which must hold at least one word. On false, `problem` has the reason without
// a line number, which Parse adds. References to other names are only stored here, so declarations
// may come in any order.
bool SceneBuilder::Statement(const AssetSourceLine& line, std::string& problem) {
  const std::string& keyword = line.words[0];
  const bool named = keyword == "material" || keyword == "mesh" || keyword == "camera" || keyword == "node";
  if ((named && line.words.size() < 2) || (keyword == "animate" && line.words.size() < 4)) {
    problem = keyword + " is missing its name";
    return false;
  }
  // A mesh line has its shape as the third word, so its options start one word later.
  const std::size_t first_option = keyword == "mesh" ? 3 : 2;
  // Stored without looking at target or options: the node, the camera or the frame count may still
  // follow.
  if (keyword == "animate") {
    animations_.push_back({line.words[1], line.words[2], line.words[3], line});
    return true;
  }
  AssetOptions options(line.words, first_option);
  bool made = true;
  if (keyword == "frames" || keyword == "background" || keyword == "ambient") {
    if (line.words.size() != 2) {
      problem = keyword + " takes one value";
      return false;
    }
    std::vector<float> values;
    int32_t frames = 0;
    // Zero frames is accepted here and becomes an error only if the scene has an animation. If the
    // statement is repeated the last count wins, also for animate lines above it, since tracks are
    // built in Finish.
    made = keyword == "frames" ? AssetSource::ParseInt(line.words[1], frames) && frames >= 0
                               : AssetSource::ParseFloats(line.words[1], 3, values);
    if (keyword == "frames") scene_.frames = static_cast<uint32_t>(frames);
    // The three values are read only after a successful parse; `values` starts empty.
    if (made && keyword != "frames")
      (keyword == "background" ? scene_.background : scene_.ambient) = {values[0], values[1], values[2]};
    if (!made) problem = "bad value for " + keyword;
  } else if (keyword == "material") {
    made = Material(line, options, problem);
  } else if (keyword == "mesh") {
    made = Mesh(line, options, problem);
  } else if (keyword == "camera") {
    PodCamera camera;
    camera.fov = options.Float("fov", camera.fov);
    camera.near_plane = options.Float("near", camera.near_plane);
    camera.far_plane = options.Float("far", camera.far_plane);
    // The target is a node name, which has no index yet.
    camera_targets_[line.words[1]] = options.Text("target", "");
    made = cameras_.emplace(line.words[1], static_cast<int32_t>(scene_.cameras.size())).second;
    if (!made) problem = "camera " + line.words[1] + " declared twice";
    scene_.cameras.push_back(camera);
  } else if (keyword == "node") {
    NodeStatement statement;
    statement.line = line.number;
    statement.node.name = line.words[1];
    statement.mesh = options.Text("mesh", "");
    statement.camera = options.Text("camera", "");
    statement.material = options.Text("material", "");
    statement.parent = options.Text("parent", "");
    statement.node.position = options.Vector3("position", statement.node.position);
    statement.node.rotation = options.Vector<4>("rotation", statement.node.rotation);
    statement.node.scale = options.Vector3("scale", statement.node.scale);
    // PodNode has a single object index for both kinds. Finish depends on this check, as its mesh
    // and camera lookups write to the same field.
    if (!statement.mesh.empty() && !statement.camera.empty()) {
      problem = "node " + statement.node.name + " shows a mesh or a camera, not both";
      return false;
    }
    nodes_.push_back(std::move(statement));
  } else {
    problem = "unknown statement " + keyword;
    return false;
  }
  return made && options.Check(problem);
}

// Builds a track of frames × width floats, frame after frame. Errors are reported only through
// `problem`, and values may be returned even then, so the caller must test `problem` and not the
// result.
std::vector<float> SceneBuilder::Curve(const std::string& shape, AssetOptions& options, std::size_t width,
                                       std::string& problem) {
  const std::size_t frames = scene_.frames;
  std::vector<float> values;
  // Both end values of a curve are required: an absent or empty option is an error, with no
  // default.
  const auto read = [&](const std::string& name) {
    std::vector<float> parsed(width, 0.0f);
    const std::string text = options.Text(name, "");
    if (text.empty() || !AssetSource::ParseFloats(text, width, parsed))
      problem = name + " needs " + std::to_string(width) + " numbers";
    return parsed;
  };
  if (shape == "linear") {
    const std::vector<float> from = read("from");
    const std::vector<float> to = read("to");
    for (std::size_t frame = 0; frame < frames; ++frame) {
      // Dividing by frames - 1 makes the last frame land on `to`: from 0 to 8 in 5 frames gives 0,
      // 2, 4, 6, 8. A single frame takes `from`, which avoids 0 / 0.
      const float t = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0.0f;
      for (std::size_t i = 0; i < width; ++i) values.push_back(from[i] + (to[i] - from[i]) * t);
    }
  } else if (shape == "wave") {
    const std::vector<float> base = read("base");
    const std::vector<float> amplitude = read("amplitude");
    const float cycles = options.Float("cycles", 1.0f);
    for (std::size_t frame = 0; frame < frames; ++frame) {
      // Dividing by frames, not frames - 1, leaves the last frame one step short of the start, so
      // a whole number of cycles loops without a doubled frame. Base 1 and amplitude 2 over 4
      // frames give about 1, 3, 1, -1.
      const float phase =
          2.0f * std::numbers::pi_v<float> * cycles * static_cast<float>(frame) / static_cast<float>(frames);
      for (std::size_t i = 0; i < width; ++i) values.push_back(base[i] + amplitude[i] * std::sin(phase));
    }
  } else {
    problem = "unknown curve " + shape;
  }
  return values;
}

// Rotation tracks: a quaternion per frame about a fixed axis.
std::vector<float> Rotations(const Vec3& axis_in, uint32_t frames, const auto& angle_at) {
  // The axis is scaled to length 1, as the quaternion below has unit length only for a unit axis.
  // A zero axis would divide by zero, so y is used in its place.
  const float length = std::sqrt(axis_in[0] * axis_in[0] + axis_in[1] * axis_in[1] + axis_in[2] * axis_in[2]);
  const Vec3 axis = length > 0.0f ? Vec3{axis_in[0] / length, axis_in[1] / length, axis_in[2] / length}
                                  : Vec3{0.0f, 1.0f, 0.0f};
  std::vector<float> values;
  for (uint32_t frame = 0; frame < frames; ++frame) {
    // A quaternion holds half the rotation angle, in the order x, y, z, w: half a turn about y
    // gives about (0, 1, 0, 0).
    const float half = angle_at(frame) * 0.5f;
    values.insert(values.end(), {axis[0] * std::sin(half), axis[1] * std::sin(half), axis[2] * std::sin(half),
                                 std::cos(half)});
  }
  return values;
}

// Writes one animation into the stored node or camera. A later animation of the same target and
// channel replaces the earlier track.
bool SceneBuilder::Track(const Animation& animation, std::string& error) {
  std::string problem;
  // Options follow the keyword, target, channel and shape.
  AssetOptions options(animation.line.words, 4);
  const auto node = std::find_if(nodes_.begin(), nodes_.end(), [&](const NodeStatement& statement) {
    return statement.node.name == animation.target;
  });
  // The fov channel looks its target up among camera names, the others among node names. For fov,
  // `node` may be the end iterator and must not be dereferenced.
  const bool is_fov = animation.channel == "fov";
  if (is_fov ? cameras_.count(animation.target) == 0 : node == nodes_.end()) {
    error = Where(animation.line.number) + "no such " + (is_fov ? "camera " : "node ") + animation.target;
    return false;
  }
  // Without frames the tracks would come out empty, which means a still node, so the animation
  // would vanish silently.
  if (scene_.frames == 0) {
    error = Where(animation.line.number) + "animation needs a frame count";
    return false;
  }
  const float two_pi = 2.0f * std::numbers::pi_v<float>;
  const uint32_t frames = scene_.frames;
  if (is_fov) {
    // The subscript adds no entry, as the name was found above. One float per frame is the width
    // PodCamera expects.
    scene_.cameras[static_cast<std::size_t>(cameras_[animation.target])].animated_fov =
        Curve(animation.shape, options, 1, problem);
  } else if (animation.channel == "position") {
    node->node.positions = Curve(animation.shape, options, 3, problem);
  } else if (animation.channel == "scale") {
    node->node.scales = Curve(animation.shape, options, 3, problem);
  } else if (animation.channel == "rotation" && animation.shape == "spin") {
    // The angle grows evenly and stops one step before the full turn: 1 turn in 4 frames gives 0,
    // 90, 180 and 270 degrees, so whole turns loop smoothly.
    const float turns = options.Float("turns", 1.0f);
    node->node.rotations =
        Rotations(options.Vector3("axis", {0.0f, 1.0f, 0.0f}), frames, [&](uint32_t frame) {
          return two_pi * turns * static_cast<float>(frame) / static_cast<float>(frames);
        });
  } else if (animation.channel == "rotation" && animation.shape == "swing") {
    // Degrees are the swing to either side of rest. With 10 degrees, 1 cycle and 8 frames, the
    // peaks are +10 at frame 2 and -10 at frame 6.
    const float amplitude = options.Float("degrees", 10.0f) * std::numbers::pi_v<float> / 180.0f;
    const float cycles = options.Float("cycles", 1.0f);
    node->node.rotations =
        Rotations(options.Vector3("axis", {0.0f, 1.0f, 0.0f}), frames, [&](uint32_t frame) {
          return amplitude *
                 std::sin(two_pi * cycles * static_cast<float>(frame) / static_cast<float>(frames));
        });
  } else {
    // Also reached by a rotation with a linear or wave shape; rotations accept only spin and
    // swing.
    problem = "unknown animation " + animation.channel + " " + animation.shape;
  }
  // Runs only when nothing has failed yet, so an earlier message is not overwritten.
  if (problem.empty()) options.Check(problem);
  if (!problem.empty()) {
    error = Where(animation.line.number) + problem;
    return false;
  }
  return true;
}

bool SceneBuilder::Finish(PodScene& scene, std::string& error) {
  // Tracks go into nodes_ first, because the loop further down copies each node into the scene
  // with whatever tracks it has by then.
  for (const Animation& animation : animations_) {
    if (!Track(animation, error)) return false;
  }
  // File order: mesh nodes, camera nodes (by camera index), then plain nodes.
  std::vector<const NodeStatement*> ordered;
  // The list holds pointers into nodes_, so nodes_ must not grow from here on.
  for (const NodeStatement& s : nodes_)
    if (!s.mesh.empty()) ordered.push_back(&s);
  // Counted before the camera nodes are appended, since the scene uses this number as the boundary
  // between the two groups.
  const std::size_t mesh_nodes = ordered.size();
  std::vector<const NodeStatement*> camera_nodes;
  for (const NodeStatement& s : nodes_)
    if (s.mesh.empty() && !s.camera.empty()) camera_nodes.push_back(&s);
  // Being stable, the sort keeps nodes that show the same camera in their declared order.
  std::stable_sort(camera_nodes.begin(), camera_nodes.end(),
                   [&](const NodeStatement* a, const NodeStatement* b) {
                     return cameras_[a->camera] < cameras_[b->camera];
                   });
  ordered.insert(ordered.end(), camera_nodes.begin(), camera_nodes.end());
  for (const NodeStatement& s : nodes_)
    if (s.mesh.empty() && s.camera.empty()) ordered.push_back(&s);

  // Maps names to final positions, not declared ones. If a plain node "root" is declared before
  // its child mesh node "ball", ball gets index 0, root gets 1, and ball's parent becomes 1. The
  // map must be complete before parents are looked up, as a parent may come after its child.
  std::map<std::string, int32_t> node_index;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (!node_index.emplace(ordered[i]->node.name, static_cast<int32_t>(i)).second) {
      error = Where(ordered[i]->line) + "node " + ordered[i]->node.name + " declared twice";
      return false;
    }
  }
  // An empty name is not an error and leaves `index` alone, so an omitted reference keeps its
  // default of -1.
  const auto lookup = [&](const std::map<std::string, int32_t>& names, const std::string& name, int line,
                          const char* what, int32_t& index) {
    if (name.empty()) return true;
    const auto found = names.find(name);
    if (found == names.end()) {
      error = Where(line) + "no such " + what + " " + name;
      return false;
    }
    index = found->second;
    return true;
  };
  scene_.mesh_nodes = static_cast<uint32_t>(mesh_nodes);
  for (const NodeStatement* statement : ordered) {
    PodNode node = statement->node;
    // Mesh and camera share node.object; at most one of the two names is set, so the second lookup
    // cannot overwrite the first.
    if (!lookup(meshes_, statement->mesh, statement->line, "mesh", node.object) ||
        !lookup(cameras_, statement->camera, statement->line, "camera", node.object) ||
        !lookup(materials_, statement->material, statement->line, "material", node.material) ||
        !lookup(node_index, statement->parent, statement->line, "parent node", node.parent)) {
      return false;
    }
    scene_.nodes.push_back(std::move(node));
  }
  // Targets are looked up among nodes, not cameras, and need the final node order. Each camera
  // here was entered in cameras_ by the same statement.
  for (const auto& [camera, target] : camera_targets_) {
    if (!lookup(node_index, target, 0, "camera target",
                scene_.cameras[static_cast<std::size_t>(cameras_[camera])].target)) {
      return false;
    }
  }
  // The caller's scene is assigned only at this point, so a failed parse leaves it as it was.
  scene = std::move(scene_);
  return true;
}

}  // namespace

// Stops at the first faulty statement. Errors from single lines get their line number here, while
// Finish adds its own.
bool PodSource::Parse(const std::string& text, PodScene& scene, std::string& error) {
  SceneBuilder builder;
  for (const AssetSourceLine& line : AssetSource::Split(text)) {
    std::string problem;
    if (!builder.Statement(line, problem)) {
      error = Where(line.number) + problem;
      return false;
    }
  }
  return builder.Finish(scene, error);
}
