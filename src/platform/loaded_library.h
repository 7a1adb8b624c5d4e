// A shared library loaded at run time by its name (as the system's loader finds any library a
// program is linked with), for the libraries only some commands need: a run that never uses
// them neither maps them nor what they bring along. The handle is kept for the whole run.
#pragma once

#include <dlfcn.h>

#include <string>
#include <utility>

namespace talmiro::platform {

class LoadedLibrary {
 public:
  // `soname`: e.g. "libpq.so.5"; `what`: how messages name it ("the PostgreSQL client library").
  LoadedLibrary(const char* soname, std::string what) : soname_(soname), what_(std::move(what)) {
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      const char* why = ::dlerror();
      error_ = what_ + " cannot be loaded: " + (why != nullptr ? why : soname);
    }
  }

  // Points `function` at the library's function `name`; a missing one is noted in error().
  template <class Function>
  void Find(Function& function, const char* name) {
    function = handle_ != nullptr ? reinterpret_cast<Function>(::dlsym(handle_, name)) : nullptr;
    if (function == nullptr && error_.empty()) error_ = what_ + " " + soname_ + " has no " + name;
  }

  // Why the library or one of the functions asked for is missing; empty when all were found.
  const std::string& error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string soname_;
  std::string what_;
  std::string error_;
};

}  // namespace talmiro::platform
