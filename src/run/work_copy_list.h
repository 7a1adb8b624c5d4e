// The list of tool data work copies that the MZR unloading layout collects while the regular
// parts are prepared: the layout run starts the collection, the preparation of the work names
// and work copies appends to it, and the layout run ends it.
#pragma once

#include <string>
#include <vector>

namespace talmiro::run {

class WorkCopyList {
 public:
  static constexpr size_t kCapacity = 200;

  // Starts an empty collection.
  void Begin() {
    paths_.clear();
    collecting_ = true;
  }
  // Ends the collection and releases the list.
  void End() {
    collecting_ = false;
    paths_.clear();
  }
  bool collecting() const { return collecting_; }
  // Appends while a collection runs, up to the capacity.
  void Append(std::string path) {
    if (collecting_ && paths_.size() < kCapacity) paths_.push_back(std::move(path));
  }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  bool collecting_ = false;
  std::vector<std::string> paths_;
};

WorkCopyList& CollectedWorkCopies();

}  // namespace talmiro::run
