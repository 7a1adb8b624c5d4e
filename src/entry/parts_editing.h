// Editing the parts list: adding parts from part program files (the Add Parts dialog, a typed
// name), deleting rows, clearing the list, undo and redo with one history per table, the file
// listing, and the reload from the engine parts file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entry/parts_entry.h"
#include "entry/parts_grid.h"
#include "entry/undo_history.h"

namespace talmiro::entry {

// What editing needs from the view besides the grid.
class PartsEditingHost {
 public:
  virtual ~PartsEditingHost() = default;
  virtual bool RunEditingGuards() = 0;
  // The folder label shows the dialog folder again.
  virtual void ShowDialogFolder() = 0;
  // Delete All also ends the MZR nesting mode and the KVL layout state.
  virtual void ClearProductionModes() = 0;
  // The "Draw G-code" button of the Add Parts dialog.
  virtual void DrawGcode(const std::string& quotedPath) = 0;
};

class PartsEditor {
 public:
  PartsEditor(PartsEntry& parts, PartsGrid& grid, ui::Grid& gridPort, PartsEditingHost& host);

  // The history of the active table; the tab switch swaps them.
  UndoHistory& history() { return parts_.currentTab() == Tab::kRegular ? regularHistory_ : fillerHistory_; }
  // Both tables' histories, after the tables were read again (mode switch, reload, a run).
  void ClearHistories() {
    regularHistory_.Clear();
    fillerHistory_.Clear();
  }

  // The Add Parts dialog; the chosen names in the file list, or an empty list when cancelled
  // or a check failed.
  std::vector<std::string> AddPartsDialog(int& selectionMode);
  void AddPartsCommand(int& selectionMode);
  // Inserts the file list at grid row `gridRow`.
  void InsertFileList(const std::vector<std::string>& names, int gridRow);
  void AddTypedFile(const std::string& path, int gridRow);
  void DeleteSelected();
  void DeleteAll();
  void ReloadPartsEntry();
  void Undo();
  void Redo();

 private:
  PartsEntry& parts_;
  PartsGrid& grid_;
  ui::Grid& gridPort_;
  PartsEditingHost& host_;
  UndoHistory regularHistory_;
  UndoHistory fillerHistory_;
};

// Lists the plain, not hidden files that match `pattern` into the file list (names without
// extension, in the order found). More than 1024 shows "Sorry !!\nNo more than %d files in
// folder " and stops. The number listed.
int ListFiles(const std::string& pattern);

}  // namespace talmiro::entry
