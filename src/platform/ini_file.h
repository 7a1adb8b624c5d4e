// An INI settings file (the registry's replacement): sections of key=value lines, keys and
// sections found without regard to case. A file that is not well-formed INI is refused as a
// whole with the line that is wrong, and nothing of it is taken.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::platform {

class IniFile {
 public:
  IniFile();
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  // Reads a host file. A missing file is an empty store when `missingIsEmpty`; otherwise it
  // is an error. On failure `error` says what is wrong and the store is unchanged.
  bool Load(const std::string& hostPath, std::string& error, bool missingIsEmpty = false);
  bool Parse(std::string_view text, std::string& error);
  // Writes the whole store to a host file atomically.
  bool Save(const std::string& hostPath, std::string& error) const;
  std::string Serialise() const;

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void Remove(std::string_view section, std::string_view key);
  bool HasSection(std::string_view section) const;
  std::vector<std::string> Sections() const;
  // The keys of a section in file order.
  std::vector<std::string> Keys(std::string_view section) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace talmiro::platform
