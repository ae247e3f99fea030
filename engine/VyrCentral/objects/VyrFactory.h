// VyrFactory<T, N>: a registry of instancers of the family T by name, with N entries and a name
// index of N buckets. At most N - 1 instancers are registered, so the index always keeps an empty
// bucket. Names are not checked for duplicates: a lookup finds the first on the probe path.
//
// Ownership: the factory owns every instancer it accepted and deletes them when it goes.
// Threads: main thread only.
#pragma once

#include <array>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/containers/VyrHashIndex.h"
#include "engine/VyrCore/strings/VyrString.h"

template <typename T, int N>
class VyrFactory {
 public:
  static_assert(N > 1, "a factory needs room for one instancer and an empty bucket");
  static constexpr int kCapacity = N;

  // An index over no entries yet, which cannot fail.
  explicit VyrFactory(int heap) : heap_(heap), index_(heap, 0) {
    static_cast<void>(index_.RebuildIndex(entries_.data(), 0, N));
  }
  VyrFactory(const VyrFactory&) = delete;
  VyrFactory& operator=(const VyrFactory&) = delete;
  virtual ~VyrFactory() = default;

  // Registers `instancer` under `name` and takes it (leaving `instancer` empty). When N - 1 are
  // registered already, or `instancer` is empty, returns false and leaves it with the caller.
  template <typename Instancer>
  bool RegisterInstancer(const VyrString& name, std::unique_ptr<Instancer>&& instancer) {
    static_assert(std::is_base_of_v<VyrInstancer<T>, Instancer>,
                  "registers instancers of the factory's family");
    if (count_ >= N - 1 || instancer == nullptr) return false;
    Entry& entry = entries_[static_cast<std::size_t>(count_)];
    entry.name = name;
    entry.instancer = std::move(instancer);
    if (!index_.Add(static_cast<unsigned>(count_))) {
      VyrLog::Msg(LOGCHANNEL_SYSTEM, LOGTYPE_ERROR, "VyrFactory: %s could not be indexed; not registered",
                  name.c_str());
      instancer.reset(static_cast<Instancer*>(entry.instancer.release()));  // back to the caller
      entry.name.clear();
      return false;
    }
    ++count_;
    return true;
  }

  // A new object of the registered type name (case-sensitive): the instancer's Instantiate with
  // non-empty parameters, its CreateDefaultInstance with empty ones. Null for an unknown name. The
  // caller owns the result.
  T* InstanceObject(int heap, const VyrString& type, const VyrString& parameters) {
    VyrInstancer<T>* instancer = Find(type);
    if (instancer == nullptr) return nullptr;
    return parameters.empty() ? instancer->CreateDefaultInstance(heap)
                              : instancer->Instantiate(heap, nullptr, parameters);
  }

  // The instancer registered under that name, or null.
  VyrInstancerInterface* GetInstancerInterface(const VyrString& type) { return Find(type); }

  // Empties `instancers`, then appends, in registration order, every instancer whose instanced
  // type equals `type` (case-sensitive), and its registered name to `names` (which is not emptied).
  void GetInstancerInterfacesForType(const VyrString& type, VyrVector<VyrInstancerInterface*>& instancers,
                                     VyrVector<VyrString>& names) {
    instancers.clear();
    for (int i = 0; i < count_; ++i) {
      Entry& entry = entries_[static_cast<std::size_t>(i)];
      if (entry.instancer->GetInstancedType() == type) {
        instancers.push_back(entry.instancer.get());
        names.push_back(entry.name);
      }
    }
  }

  int GetInstancerCount() const { return count_; }
  int GetHeap() const { return heap_; }

 private:
  struct Entry {
    VyrString name;
    std::unique_ptr<VyrInstancer<T>> instancer;
  };
  struct NameOf {
    const char* operator()(const Entry& entry) const {
      return entry.instancer == nullptr ? nullptr : entry.name.c_str();
    }
  };

  VyrInstancer<T>* Find(const VyrString& type) {
    const int entry = index_.Lookup(type.c_str());
    return entry < 0 ? nullptr : entries_[static_cast<std::size_t>(entry)].instancer.get();
  }

  int heap_;
  std::array<Entry, N> entries_;
  int count_ = 0;
  VyrHashIndex<Entry, NameOf> index_;
};
