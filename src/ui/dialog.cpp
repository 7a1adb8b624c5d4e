/*
 * Builds a dialog as a list of controls and routes the operator's input to its logic. The typed
 * Add functions fill one Control and append it through Add, and the lookups scan that list in
 * order. Init clears the outcome, Press and Changed pass an id to registered handlers or virtual
 * hooks, and End stores the result for whoever runs the dialog.
 */
#include "ui/dialog.h"

#include <cassert>

namespace talmiro::ui {
namespace {

// Drops every '&', doubled ones too: "R&&D" becomes "RD".
std::string WithoutAmpersand(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '&') out.push_back(c);
  return out;
}

}  // namespace

Dialog::Dialog(std::string caption, int resourceId)
    : caption_(std::move(caption)), resourceId_(resourceId) {}

// The reference points into controls_, so a later Add may reallocate the vector and leave it
// dangling; set further fields before adding the next control.
Control& Dialog::Add(Control control) {
  controls_.push_back(std::move(control));
  return controls_.back();
}

Control& Dialog::AddButton(int id, std::string caption, bool isDefault) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kButton;
  c.caption = std::move(caption);
  c.isDefault = isDefault;
  return Add(std::move(c));
}

Control& Dialog::AddLabel(int id, std::string caption) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kLabel;
  c.caption = std::move(caption);
  return Add(std::move(c));
}

Control& Dialog::AddEdit(int id, std::string text, int maxLength) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kEdit;
  c.text = std::move(text);
  c.maxLength = maxLength;
  return Add(std::move(c));
}

Control& Dialog::AddCheckBox(int id, std::string caption, bool checked) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kCheckBox;
  c.caption = std::move(caption);
  c.checked = checked;
  return Add(std::move(c));
}

Control& Dialog::AddList(int id, std::vector<std::string> items, bool multiSelect) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kListBox;
  c.items = std::move(items);
  c.multiSelect = multiSelect;
  return Add(std::move(c));
}

Control& Dialog::AddCombo(int id, std::vector<std::string> items, int selected) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kComboBox;
  c.items = std::move(items);
  c.selected = selected;
  // Only an index inside items gives a text: with {"A", "B"}, 1 gives "B", while -1 leaves the
  // text empty.
  if (selected >= 0 && selected < static_cast<int>(c.items.size())) c.text = c.items[selected];
  return Add(std::move(c));
}

Control& Dialog::AddRadioGroup(int id, std::string caption, std::vector<std::string> items,
                               int selected) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kRadioGroup;
  c.caption = std::move(caption);
  c.items = std::move(items);
  c.selected = selected;
  return Add(std::move(c));
}

Control& Dialog::AddGroup(int id, std::string caption) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kGroup;
  c.caption = std::move(caption);
  return Add(std::move(c));
}

Control& Dialog::AddGrid(int id, std::vector<std::string> columns) {
  Control c;
  c.id = id;
  c.kind = ControlKind::kGrid;
  c.columns = std::move(columns);
  return Add(std::move(c));
}

Control* Dialog::Find(int id) {
  for (Control& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

const Control* Dialog::Find(int id) const {
  for (const Control& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

Control& Dialog::At(int id) {
  Control* c = Find(id);
  assert(c && "dialog control missing");
  return *c;
}

// Compares controls of every kind; the first match in the order of adding wins.
Control* Dialog::FindByCaption(std::string_view caption) {
  const std::string wanted = WithoutAmpersand(caption);
  for (Control& c : controls_)
    if (WithoutAmpersand(c.caption) == wanted) return &c;
  return nullptr;
}

void Dialog::Init() {
  // Reset before OnInit, so that an End called there is kept.
  ended_ = false;
  result_ = 0;
  OnInit();
}

void Dialog::Press(int id) {
  // A disabled control swallows the press, but an id without a control goes on, so OK and Cancel
  // work even when the dialog has no such buttons.
  if (const Control* c = Find(id); c && !c->enabled) return;
  // A handler replaces OnCommand: one set for kIdOk must call End itself if the dialog is to end.
  if (auto it = pressHandlers_.find(id); it != pressHandlers_.end()) {
    it->second();
    return;
  }
  OnCommand(id);
}

void Dialog::Changed(int id) {
  // Unlike in Press, the handler does not replace the hook: both run, the handler first.
  if (auto it = changeHandlers_.find(id); it != changeHandlers_.end()) it->second();
  OnChanged(id);
}

void Dialog::End(int result) {
  // Only records the outcome; a later call overwrites it.
  ended_ = true;
  result_ = result;
}

bool Dialog::OnCommand(int id) {
  if (id == kIdOk) {
    End(1);
    return true;
  }
  if (id == kIdCancel) {
    End(0);
    return true;
  }
  return false;
}

}  // namespace talmiro::ui
