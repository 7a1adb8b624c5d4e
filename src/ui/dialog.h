// The Dialog port: a dialog is a model — a caption, controls with ids, their enabled and
// visible states, handlers and a result. The behaviour of each dialog lives with its subsystem
// (a subclass or handlers); shells only render the controls, write the operator's input into
// them and call Press / Changed, then show the model again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talmiro::ui {

class Grid;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

class Grid;

enum class ControlKind { kButton, kLabel, kEdit, kCheckBox, kRadioGroup, kListBox, kComboBox, kGrid, kGroup };

struct Control {
  int id = 0;
  ControlKind kind = ControlKind::kLabel;
  std::string caption;  // button, label, check box, group title
  std::string text;     // edit contents; combo box text
  bool checked = false;
  std::vector<std::string> items;  // list, combo and radio choices
  int selected = -1;               // the current item of a list, combo or radio group
  std::vector<int> selection;      // the selected items of a multi-selection list
  bool multiSelect = false;
  bool enabled = true;
  // Why the control is disabled, in the operator's words; shown while it is.
  std::string disabledHint;
  bool visible = true;
  bool readOnly = false;
  int maxLength = 0;  // edit: 0 = no limit
  bool isDefault = false;
  int group = 0;  // the id of the group box it sits in, 0 = none
  // Grid: column headers and rows of cell texts.
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> cells;
};

class Dialog {
 public:
  explicit Dialog(std::string caption, int resourceId = 0);
  virtual ~Dialog() = default;

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }
  int resourceId() const { return resourceId_; }

  Control& Add(Control control);
  Control& AddButton(int id, std::string caption, bool isDefault = false);
  Control& AddLabel(int id, std::string caption);
  Control& AddEdit(int id, std::string text = {}, int maxLength = 0);
  Control& AddCheckBox(int id, std::string caption, bool checked = false);
  Control& AddList(int id, std::vector<std::string> items, bool multiSelect = false);
  Control& AddCombo(int id, std::vector<std::string> items, int selected = -1);
  Control& AddRadioGroup(int id, std::string caption, std::vector<std::string> items, int selected);
  Control& AddGroup(int id, std::string caption);
  Control& AddGrid(int id, std::vector<std::string> columns);

  Control* Find(int id);
  const Control* Find(int id) const;
  // The control with this id; it must exist.
  Control& At(int id);
  std::vector<Control>& controls() { return controls_; }
  const std::vector<Control>& controls() const { return controls_; }
  // The control whose caption is `caption` (the '&' ignored); nullptr when none.
  Control* FindByCaption(std::string_view caption);

  // A grid control whose cells live in a Grid port: the operator's edits, selection and
  // clicks in it go through that grid's events (before and after edit ...) in every shell.
  void AttachGrid(int id, Grid& grid) { grids_[id] = &grid; }
  // The Grid port of a grid control; nullptr for a plain one.
  Grid* GridOf(int id) const {
    const auto it = grids_.find(id);
    return it == grids_.end() ? nullptr : it->second;
  }

  // The dialog's window refuses the operator while something of it runs (a drawing program
  // started from it); shells show it disabled and the headless operator waits.
  void SetWindowEnabled(bool enabled) { windowEnabled_ = enabled; }
  bool windowEnabled() const { return windowEnabled_; }

  // Something runs inside the dialog (a batch run) that a script may wait for.
  virtual bool busy() const { return false; }
  // The model changed without the operator (a timer tick): the shell shows it again.
  std::function<void()> onModelChanged;
  void ModelChanged() {
    if (onModelChanged) onModelChanged();
  }

  // Handlers for one control id; a subclass may override OnCommand / OnChanged instead.
  void OnPress(int id, std::function<void()> handler) { pressHandlers_[id] = std::move(handler); }
  void OnChange(int id, std::function<void()> handler) { changeHandlers_[id] = std::move(handler); }

  // Called once before the dialog is shown.
  void Init();
  // The operator pressed a button. OK and Cancel end the dialog with 1 and 0 unless a handler
  // or the subclass takes them.
  void Press(int id);
  // The operator changed a control's text, check or selection (already stored in the model).
  void Changed(int id);

  void End(int result);
  bool ended() const { return ended_; }
  int result() const { return result_; }

 protected:
  virtual void OnInit() {}
  // Returns true when the press was handled; the default handles OK and Cancel.
  virtual bool OnCommand(int id);
  virtual void OnChanged(int /*id*/) {}

 private:
  std::string caption_;
  int resourceId_ = 0;
  std::vector<Control> controls_;
  std::map<int, std::function<void()>> pressHandlers_;
  std::map<int, std::function<void()>> changeHandlers_;
  std::map<int, Grid*> grids_;
  bool windowEnabled_ = true;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace talmiro::ui
