/*
 * Keeps INI settings in a SimpleIni object behind a pointer, with a strict line check in front of
 * it. Load reads the bytes and hands them to Parse, which checks them, fills a fresh object and
 * swaps it in only when both steps succeed. Set and Remove change memory alone; nothing reaches
 * the disk until Save writes the text made by Serialise.
 */
#include "platform/ini_file.h"

#include <SimpleIni.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#ifdef TALMIRO_MEMORY_FILES
#include "platform/memory_files.h"
#endif

namespace talmiro::platform {
namespace {

// The trailing '\r' goes too, so files with CR LF line ends pass the same checks as those with LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// SimpleIni takes almost anything; the store is stricter so that a damaged file is noticed
// instead of half read. Accepted lines: blank, ";" or "#" comments, "[section]", "key=value".
bool Validate(std::string_view text, std::string& error) {
  if (text.find('\0') != std::string_view::npos) {
    error = "the file holds binary data";
    return false;
  }
  size_t lineNo = 0;
  size_t start = 0;
  // A UTF-8 byte order mark is skipped, otherwise it would count as part of the first line and
  // "[section]" there would be refused.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNo;
    const std::string_view line = Trim(text.substr(start, end - start));
    // The only ']' must end a section line, and its name must not be empty: "[a]" passes, "[]",
    // "[a]b]" and "[a] ; note" do not. A key line needs text before its first '=', so "=x" is
    // refused while "x=" is an empty value.
    const bool ok = line.empty() || line[0] == ';' || line[0] == '#' ||
                    (line[0] == '[' && line.size() > 2 && line.back() == ']' &&
                     line.find(']') == line.size() - 1) ||
                    (line[0] != '[' && line.find('=') != std::string_view::npos &&
                     !Trim(line.substr(0, line.find('='))).empty());
    if (!ok) {
      error = "line " + std::to_string(lineNo) + " cannot be parsed: " + std::string(line);
      return false;
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return true;
}

// The bytes of a host file; false with errno set when it cannot be read.
bool ReadHostFile(const std::string& hostPath, std::string& text) {
#ifdef TALMIRO_MEMORY_FILES
  if (memory::Handles(hostPath)) {
    std::optional<std::string> kept = memory::Contents(hostPath);
    if (!kept) {
      // Load tells a missing file from an unreadable one by ENOENT, so the memory store has to
      // report it as well.
      errno = ENOENT;
      return false;
    }
    text = std::move(*kept);
    return true;
  }
#endif
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = std::move(content).str();
  return true;
}

}  // namespace

struct IniFile::Impl {
  // The flags are: not UTF-8, no repeated keys, no multi-line values. Bytes are thus kept as they
  // are, and a later line with the same key in a section replaces the earlier value.
  CSimpleIniA ini{false, false, false};
};

// The special members are defined here because unique_ptr needs the complete Impl to destroy it. A
// moved-from store has no Impl, so assign to it before using it again.
IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

bool IniFile::Load(const std::string& hostPath, std::string& error, bool missingIsEmpty) {
  std::string text;
  if (!ReadHostFile(hostPath, text)) {
    if (missingIsEmpty && errno == ENOENT) {
      impl_->ini.Reset();
      return true;
    }
    error = hostPath + ": " + std::strerror(errno);
    return false;
  }
  if (!Parse(text, error)) {
    error = hostPath + ": " + error;
    return false;
  }
  return true;
}

bool IniFile::Parse(std::string_view text, std::string& error) {
  if (!Validate(text, error)) return false;
  auto fresh = std::make_unique<Impl>();
  if (fresh->ini.LoadData(text.data(), text.size()) < 0) {
    error = "the file cannot be parsed";
    return false;
  }
  impl_ = std::move(fresh);
  return true;
}

std::string IniFile::Serialise() const {
  std::string out;
  // The false leaves out the UTF-8 signature.
  impl_->ini.Save(out, false);
  return out;
}

bool IniFile::Save(const std::string& hostPath, std::string& error) const {
  if (!WriteWholeHostFile(hostPath, Serialise())) {
    error = hostPath + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const std::string s(section), k(key);
  const char* value = impl_->ini.GetValue(s.c_str(), k.c_str(), nullptr);
  // A key with an empty value gives an empty string; only a missing key or section gives nullopt.
  if (!value) return std::nullopt;
  return std::string(value);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string s(section), k(key), v(value);
  impl_->ini.SetValue(s.c_str(), k.c_str(), v.c_str());
}

void IniFile::Remove(std::string_view section, std::string_view key) {
  const std::string s(section), k(key);
  // The true also drops the section once its last key is gone, so HasSection then turns false.
  impl_->ini.Delete(s.c_str(), k.c_str(), true);
}

bool IniFile::HasSection(std::string_view section) const {
  const std::string s(section);
  return impl_->ini.GetSection(s.c_str()) != nullptr;
}

std::vector<std::string> IniFile::Sections() const {
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllSections(names);
  // SimpleIni hands the names out in no file order; the sort restores the order in which they were
  // loaded or added.
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> out;
  for (const auto& name : names) out.emplace_back(name.pItem);
  return out;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
  const std::string s(section);
  CSimpleIniA::TNamesDepend names;
  impl_->ini.GetAllKeys(s.c_str(), names);
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> out;
  for (const auto& name : names) out.emplace_back(name.pItem);
  return out;
}

}  // namespace talmiro::platform
