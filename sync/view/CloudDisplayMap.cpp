#include "sync/view/CloudDisplayMap.h"

CloudDisplayMap::CloudDisplayMap(const CloudDisplayMap& other) : records_(other.snapshot()) {}

CloudDisplayMap& CloudDisplayMap::operator=(const CloudDisplayMap& other) {
  if (this != &other) {
    Records copy = other.snapshot();
    std::lock_guard<std::mutex> lock(mutex_);
    records_.swap(copy);
  }
  return *this;
}

CloudDisplayRecord CloudDisplayMap::get(const std::string& cloudId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = records_.find(cloudId);
  return found != records_.end() ? found->second : CloudDisplayRecord();
}

bool CloudDisplayMap::contains(const std::string& cloudId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return records_.find(cloudId) != records_.end();
}

void CloudDisplayMap::update(const std::string& cloudId,
                             const std::function<void(CloudDisplayRecord&)>& change) {
  std::lock_guard<std::mutex> lock(mutex_);
  change(records_[cloudId]);  // a write: making the record is intended
}

bool CloudDisplayMap::updateIf(const std::string& cloudId,
                               const std::function<bool(CloudDisplayRecord&)>& change) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = records_.find(cloudId);
  if (found != records_.end()) {
    return change(found->second);
  }
  CloudDisplayRecord record;
  if (!change(record)) {
    return false;
  }
  records_.emplace(cloudId, std::move(record));
  return true;
}

void CloudDisplayMap::set(const std::string& cloudId, const CloudDisplayRecord& record) {
  std::lock_guard<std::mutex> lock(mutex_);
  records_[cloudId] = record;
}

void CloudDisplayMap::reset(const std::string& cloudId) { set(cloudId, CloudDisplayRecord()); }

void CloudDisplayMap::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  records_.clear();
}

std::size_t CloudDisplayMap::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return records_.size();
}

CloudDisplayMap::Records CloudDisplayMap::snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return records_;
}

const CloudDisplayRecord& CloudDisplayMap::DefaultRecord() {
  static const CloudDisplayRecord record;
  return record;
}
