// The per-user profile (profile.ini): the main window's placement, the toolbar state, the
// grid's column widths, the parts selection mode, the punch and laser input folders and the NC
// file extension, with the rules by which they are read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace talmiro::app {

constexpr int kGridColumns = 17;

// "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d": flags, show state, minimized x and y, maximized x and y,
// normal rectangle left, top, right, bottom.
struct WindowPlacement {
  unsigned flags = 0;
  unsigned showCmd = 0;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  int left = 0, top = 0, right = 0, bottom = 0;

  // Nothing unless all ten numbers are present.
  static std::optional<WindowPlacement> Parse(std::string_view text);
  std::string Format() const;
};

class Profile {
 public:
  // The profile file: `path`, else $XDG_CONFIG_HOME/talmiro/profile.ini, else
  // ~/.config/talmiro/profile.ini.
  static std::string DefaultPath();

  // Reads the file (a missing one is empty). False with `error` when it cannot be parsed;
  // the values then keep their defaults.
  bool Load(const std::string& path, std::string& error);
  // Writes every value (creating the folder when needed); the window placement and the
  // toolbar state only when a shell with a window gave them.
  bool Save(std::string& error) const;
  const std::string& path() const { return path_; }

  std::string windowPos;  // as stored; WindowPlacement::Parse reads it
  bool windowPosGiven = false;  // set by a shell with a window at close: windowPos is written
  std::string toolbarState;
  // 0 or 1; empty, negative or above 1 reads as 0.
  int partsSelectionMode = 0;
  std::string punchInputDirectory;  // empty = never stored
  std::string laserInputDirectory;
  // Twips of columns 0..16; widths[0] == 0 tells the grid to use its defaults.
  std::array<int, kGridColumns> columnWidths{};
  // The NC file extension as stored; run::SetNcFileExtension applies its rule.
  std::string storedNcExtension;

  // Re-reads the NC file extension from the file (the nesting configuration command does).
  void ReloadNcExtension();

  // One value as the file holds it now ("" when absent), and one value written at once with
  // the rest of the file kept (the NC conversion's "Settings"/"InDirectory").
  std::string ReadValue(std::string_view section, std::string_view key) const;
  bool WriteValue(std::string_view section, std::string_view key, std::string_view value, std::string& error) const;

 private:
  std::string path_;
};

}  // namespace talmiro::app
