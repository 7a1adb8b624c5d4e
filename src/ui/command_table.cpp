/*
 * Holds the commands in a plain list, searched from the front by id or menu text, and runs them
 * subject to their update rules.
 */
#include "ui/command_table.h"

#include "base/ascii.h"

namespace talmiro::ui {

std::string StripAmpersands(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '&') out.push_back(c);
  return out;
}

// The reference, like the pointers from Find, holds until the next Add, which may move the list.
Command& CommandTable::Add(Command command) {
  commands_.push_back(std::move(command));
  return commands_.back();
}

Command* CommandTable::Find(int id) {
  for (Command& c : commands_)
    if (c.id == id) return &c;
  return nullptr;
}

Command* CommandTable::FindByText(std::string_view text) {
  // The accelerator after a tab ("&Undo\tCtrl+Z") is not part of the name.
  const auto name = [](std::string_view t) { return StripAmpersands(t.substr(0, t.find('\t'))); };
  // Both sides are reduced alike, so "undo" finds "&Undo\tCtrl+Z".
  const std::string wanted = name(text);
  for (Command& c : commands_)
    if (EqualsNoCase(name(c.text), wanted)) return &c;
  return nullptr;
}

bool CommandTable::IsEnabled(int id) {
  Command* c = Find(id);
  return c && (!c->enabled || c->enabled());
}

bool CommandTable::Run(int id) {
  Command* c = Find(id);
  if (!c || !IsEnabled(id) || !c->action) return false;
  c->action();
  return true;
}

}  // namespace talmiro::ui
