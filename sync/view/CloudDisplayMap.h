// The display records of the clouds, by cloud id, safe to use from several
// threads at once.
//
// Reading never inserts: a cloud without a record reads as a default
// CloudDisplayRecord and stays without one. Writing makes the record first
// when there is none. Every operation holds the map's own lock for its whole
// duration and releases it before returning; the change functions given to
// `update` and `updateIf` run under that lock, so they must not use this map
// again, send a message, wait or sleep.
//
// The map is copyable (a copy is taken under the source's lock), so the
// DisplayData that holds it stays a value type.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "sync/view/CloudDisplayRecord.h"

class CloudDisplayMap {
 public:
  using Records = std::map<std::string, CloudDisplayRecord>;

  CloudDisplayMap() = default;
  CloudDisplayMap(const CloudDisplayMap& other);
  CloudDisplayMap& operator=(const CloudDisplayMap& other);

  // A copy of the cloud's record; a default record when it has none.
  CloudDisplayRecord get(const std::string& cloudId) const;
  // What `read` makes of the cloud's record (a default record when it has
  // none), without copying the record: for a few fields of it. `read` runs
  // under the map's lock, like the change functions.
  template <typename Read>
  auto read(const std::string& cloudId, Read&& reader) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = records_.find(cloudId);
    return reader(found != records_.end() ? found->second : DefaultRecord());
  }
  // Whether the cloud has a record.
  bool contains(const std::string& cloudId) const;
  // Runs `change` on the cloud's record, made with the defaults when missing.
  void update(const std::string& cloudId, const std::function<void(CloudDisplayRecord&)>& change);
  // Runs `change` on the cloud's record, or on a default one when it has
  // none; that default record is stored only when `change` returns true.
  // `change` returns false only when it changed nothing. Its result.
  bool updateIf(const std::string& cloudId, const std::function<bool(CloudDisplayRecord&)>& change);
  // Replaces the cloud's record.
  void set(const std::string& cloudId, const CloudDisplayRecord& record);
  // Restores the cloud's record to the defaults (making it when missing).
  void reset(const std::string& cloudId);
  // Removes every record.
  void clear();
  std::size_t size() const;
  // A copy of every record, in cloud-id order.
  Records snapshot() const;

 private:
  static const CloudDisplayRecord& DefaultRecord();

  mutable std::mutex mutex_;
  Records records_;
};
