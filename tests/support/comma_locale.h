// A process locale whose decimal point is a comma (de_DE.UTF-8), set as a desktop toolkit sets
// it from LANG. When the machine has no such locale it is generated with localedef into a
// temporary folder that LOCPATH then names.
#pragma once

#include <string>

namespace talmiro::testing {

class CommaLocale {
 public:
  CommaLocale();
  // Back to the "C" locale.
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // False when the locale could not be made; `reason` says why.
  bool active() const { return reason_.empty(); }
  const std::string& reason() const { return reason_; }

  static constexpr const char* kName = "de_DE.UTF-8";

 private:
  std::string reason_;
};

}  // namespace talmiro::testing
