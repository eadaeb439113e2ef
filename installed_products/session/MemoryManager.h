// A pool of the blocks that the installed-products library hands to its C
// callers. Blocks are registered as they are made and freed together when
// the pool is destroyed, each the way it was allocated. Not thread-safe: a
// pool belongs to one session.
#pragma once

#include <vector>

namespace KELWrapper {

class MemoryManager {
 public:
  MemoryManager() = default;
  MemoryManager(const MemoryManager&) = delete;
  MemoryManager& operator=(const MemoryManager&) = delete;
  ~MemoryManager() { destroyMemoryPool(); }

  // A text or array made with new[].
  template <typename T>
  void addArrayToMemoryPool(T* block) {
    pool.push_back({block, [](void* p) { delete[] static_cast<T*>(p); }});
  }
  // A single record made with new.
  template <typename T>
  void addRecordToMemoryPool(T* block) {
    pool.push_back({block, [](void* p) { delete static_cast<T*>(p); }});
  }
  // A text made by kelCopyString.
  void addToMemoryPool(char* text) { addArrayToMemoryPool(text); }

  // Frees every block; the entries stay, emptied.
  void destroyMemoryPool() {
    for (Block& block : pool) {
      if (block.pointer != nullptr) block.release(block.pointer);
      block.pointer = nullptr;
    }
  }

  size_t size() const { return pool.size(); }

 private:
  struct Block {
    void* pointer;
    void (*release)(void*);
  };
  std::vector<Block> pool;
};

}  // namespace KELWrapper
