// The slot of a program-wide service (a port, a suite library): the implementation the program
// installed, or a default one until it installs its own.
#pragma once

namespace talmiro {

template <typename Interface, typename Default = Interface>
class ServiceSlot {
 public:
  Interface& get() { return current_ ? *current_ : default_; }
  // nullptr puts the default back.
  void set(Interface* implementation) { current_ = implementation; }

 private:
  Default default_;
  Interface* current_ = nullptr;
};

}  // namespace talmiro
