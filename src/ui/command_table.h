// The CommandTable port: the menus, toolbar and accelerators as data. Each command has an id,
// its menu text, keys, toolbar flag, an update rule deciding its enabled state, and its
// action. Both shells build their menus from it and ask the update rule before a menu opens
// and after every command.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::ui {

struct Command {
  int id = 0;
  std::string text;     // menu text with its '&' ("&Nesting")
  std::string keys;     // accelerator ("F9", "Ctrl+S"), empty = none
  std::string hint;     // status bar and tool tip text
  bool toolbar = false;
  std::string icon;     // icon theme name for the toolbar
  std::function<bool()> enabled;  // the update rule; unset = always enabled
  std::function<bool()> checked;  // unset = not a check item
  std::function<void()> action;
};

// A menu entry: a command, a separator (id 0 and no children) or a submenu (children).
struct MenuEntry {
  int commandId = 0;
  std::string text;  // submenu text
  std::vector<MenuEntry> children;
  bool separator() const { return commandId == 0 && children.empty(); }
};

class CommandTable {
 public:
  Command& Add(Command command);
  Command* Find(int id);
  // By menu text; the '&' and the accelerator after a tab may be left out, case matters not.
  Command* FindByText(std::string_view text);
  bool IsEnabled(int id);
  // Runs the command when its update rule allows it; false when disabled or unknown.
  bool Run(int id);

  const std::vector<Command>& commands() const { return commands_; }
  // The menu bar: one submenu per top-level menu.
  std::vector<MenuEntry> menuBar;
  // The toolbar: command ids in order, 0 = separator.
  std::vector<int> toolbar;

 private:
  std::vector<Command> commands_;
};

// "&Nesting" without its '&' markers.
std::string StripAmpersands(std::string_view text);

}  // namespace talmiro::ui
