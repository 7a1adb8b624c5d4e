// The menu bar, the toolbar and the accelerators of a window built from a CommandTable: one
// action per command, its enabled (and checked) state from the command's update rule, asked
// before a menu opens, after every command and while the window is idle.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

#include "ui/command_table.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace talmiro::qt {

// The command's icon from the desktop's icon theme, else a standard one of the style, else a
// letter drawn for it.
QIcon CommandIcon(const ui::Command& command);

// "&Print\tCtrl+P" -> text "&Print" and shown keys "Ctrl+P".
QString MenuTextOf(const ui::Command& command);
// "Ctrl+Z, Alt+Backspace" -> two key sequences.
QList<QKeySequence> ShortcutsOf(const ui::Command& command);

class CommandMenus : public QObject {
  Q_OBJECT

 public:
  // Every command gets an action on `window` (so its keys work without a menu entry).
  CommandMenus(ui::CommandTable& table, QWidget& window);

  void BuildMenuBar(QMenuBar& bar);
  void BuildToolBar(QToolBar& bar);
  QAction* ActionFor(int id) const;
  // Applies every command's update rule to its action.
  void UpdateAll();
  // Called after a command ran (e.g. to refresh the window).
  std::function<void()> afterCommand;

 private:
  void AddEntries(QMenu& menu, const std::vector<ui::MenuEntry>& entries);
  void Update(QAction& action);
  void Trigger(int id);

  ui::CommandTable& table_;
  QWidget& window_;
  std::map<int, QAction*> actions_;
  QTimer idle_;
};

// Fills a popup menu with the entries; `chosen` gets the id of the entry the operator picks.
void FillPopupMenu(QMenu& menu, const std::vector<ui::MenuEntry>& entries, ui::CommandTable* commands,
                   const std::function<bool(int)>& enabled, int& chosen);

}  // namespace talmiro::qt
