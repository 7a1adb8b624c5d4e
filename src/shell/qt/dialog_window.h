// The renderer of every Dialog model: one widget per control (buttons, labels, edits, check
// boxes, radio groups, lists, combo boxes, grids — the Grid port's through the grid widget —,
// groups), the operator's input written into
// the model followed by Press / Changed, and the model shown again after each of them. The
// generic form lays the controls out in their order, every field as a labelled row of one form
// and the check boxes grouped below it; a hand-made layout (dialog_layouts.h) may place them
// instead.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <map>
#include <set>

#include "ui/dialog.h"

class QBoxLayout;

namespace talmiro::qt {

class DialogWindow : public QDialog {
  Q_OBJECT

 public:
  DialogWindow(ui::Dialog& dialog, QWidget* parent);
  ~DialogWindow() override;

  // Init, then the modal loop until the model ends; returns the model's result.
  static int Run(ui::Dialog& dialog, QWidget* parent);

  ui::Dialog& model() const { return dialog_; }
  // The widget made for a control (made on first request), nullptr for an unknown id.
  QWidget* WidgetFor(int id);
  // A widget of the layout's own for a control; Refresh leaves its contents to the layout and
  // keeps only its enabled and visible states.
  void UseWidget(int id, QWidget* widget);
  // Shows the model's state and ends the window when the model has ended.
  void Refresh();
  // Run after every Refresh (hand-made layouts show what the generic form does not know).
  std::function<void()> onRefresh;

  // The operator's input, for the widgets and tests alike.
  void PressControl(int id);
  void ChangedControl(int id);

 protected:
  void reject() override;  // Esc and the close box: as the model's Cancel
  void closeEvent(QCloseEvent* event) override;
  // F1 opens the manual at this dialog's page.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildGenericLayout();
  // The controls of one group box (0 = the window itself).
  void LayOutGroup(QBoxLayout* into, int group, const std::set<int>& groups);
  static bool IsField(const ui::Control& c);
  // The label that shows a field's (or a list's) own caption.
  QLabel* CaptionLabel(const ui::Control& field);
  QWidget* MakeWidget(ui::Control& control);
  QWidget* MakeGridView(int id, ui::Grid& grid);
  void RefreshWidget(const ui::Control& control, QWidget* widget);
  // One Refresh after the events waiting now (several changes coalesced).
  void QueueRefresh();

  ui::Dialog& dialog_;
  std::map<int, QPointer<QWidget>> widgets_;
  std::map<int, bool> ownContents_;
  std::map<int, QPointer<QLabel>> captionLabels_;
  bool refreshing_ = false;
  bool finishing_ = false;
  bool refreshQueued_ = false;
};

}  // namespace talmiro::qt
