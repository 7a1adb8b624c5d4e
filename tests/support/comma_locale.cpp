/*
 * Switches the whole process to a decimal comma while one object lives. The constructor first
 * tries the machine's locale, then generates one and tries again; its outcome is kept in the
 * reason text, which stays empty on success.
 */
#include "support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "support/test_installation.h"

namespace talmiro::testing {
namespace {

bool DecimalComma() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

// A locale of the right name counts only if its decimal point really is a comma.
bool TrySet() { return std::setlocale(LC_ALL, CommaLocale::kName) != nullptr && DecimalComma(); }

// The generated locale lives as long as the test program.
std::string Generate() {
  static std::unique_ptr<TempDir> folder;
  if (!folder) folder = std::make_unique<TempDir>();
  const CommandRun run = RunCommandLine("localedef -i de_DE -f UTF-8 '" + folder->path() + "/" +
                                        CommaLocale::kName + "'");
  if (run.status != 0) return "localedef could not make " + std::string(CommaLocale::kName) + ": " + run.out;
  ::setenv("LOCPATH", folder->path().c_str(), 1);
  return {};
}

}  // namespace

CommaLocale::CommaLocale() {
  if (TrySet()) return;
  reason_ = Generate();
  if (reason_.empty() && !TrySet()) reason_ = "the generated locale " + std::string(kName) + " cannot be set";
  // TrySet can change the locale and still fail on the decimal point, so a failure has to go back
  // to "C" here.
  if (!reason_.empty()) std::setlocale(LC_ALL, "C");
}

CommaLocale::~CommaLocale() { std::setlocale(LC_ALL, "C"); }

}  // namespace talmiro::testing
