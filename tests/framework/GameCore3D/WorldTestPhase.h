// Test support of the world suites: a GameMain phase and objects that write what happens to them
// (ticks, kills, deletions) into one shared journal, and a creation function for type tables.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameCore3D/objects/GameMain.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectDef.h"

namespace world_test {

using Journal = std::vector<std::string>;

class JournalObject : public GameObject {
 public:
  JournalObject(GameMain* owner, Journal& journal, std::string label, int group)
      : GameObject(owner), journal_(journal) {
    name = label.c_str();
    tick_group = group;
  }
  JournalObject(const GameObjectDef& definition, Journal& journal) : GameObject(definition), journal_(journal) {}
  ~JournalObject() override { journal_.push_back("deleted " + std::string(name.c_str())); }

  void Tick(float dt) override {
    journal_.push_back("tick " + std::string(name.c_str()));
    if (on_tick) on_tick(*this);
    GameObject::Tick(dt);
  }

  std::function<void(JournalObject&)> on_tick;

 private:
  Journal& journal_;
};

class JournalPhase : public GameMain {
 public:
  explicit JournalPhase(Journal& journal) : journal_(journal) {}
  ~JournalPhase() override { CleanUpObjects(); }

  int Tick(float dt) override {
    TickObjects(dt);
    return 0;
  }
  void Draw(float, float) override {}
  void objectKilledCallback(GameObject* object) override {
    journal_.push_back("killed " + std::string(object->name.c_str()));
  }
  void PreOpaqueObjectDraw() override {}
  void PreTransparentObjectDraw() override {}
  void PostTransparentObjectDraw() override {}

  JournalObject* Add(const std::string& label, int group = 2) {
    auto object = std::make_unique<JournalObject>(this, journal_, label, group);
    JournalObject* raw = object.get();
    return addObject(std::move(object), 0) ? raw : nullptr;
  }
  Journal& journal() { return journal_; }

 private:
  Journal& journal_;
};

// The journal every creation function writes to (one test at a time).
inline Journal& CreationJournal() {
  static Journal journal;
  return journal;
}

inline std::unique_ptr<GameObject> CreateJournalObject(const GameObjectDef& definition) {
  return std::make_unique<JournalObject>(definition, CreationJournal());
}

inline std::unique_ptr<GameObject> CreateNothing(const GameObjectDef&) { return nullptr; }

}  // namespace world_test
