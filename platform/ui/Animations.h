// ui::Animations: the record of the interface's animation blocks (the platform's begin and commit
// of a named animation). Nothing is animated: the changes made inside a block take effect at once,
// and the block's name and duration are kept, oldest first, for the shell and tests to read. One per
// process. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Animations {
 public:
  struct Block {
    std::string name;
    double duration = 0.0;
  };

  static Animations& shared();

  // Records the block, then makes its changes.
  void animate(std::string name, double duration, const std::function<void()>& changes);
  const std::vector<Block>& blocks() const { return blocks_; }
  void clear() { blocks_.clear(); }

 private:
  Animations() = default;

  std::vector<Block> blocks_;
};

}  // namespace ui
