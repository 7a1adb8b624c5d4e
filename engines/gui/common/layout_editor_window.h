// The layout editor's window: the run's patterns in a list, the chosen one drawn large. A part
// is moved by dragging it (it turns red where it cannot be dropped, and goes back when dropped
// there), turned by 90 degrees, deleted and put back; "Save" and "Cancel" end the editing.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "drawing/layout_edit.h"
#include "drawing/picture.h"

class QLabel;
class QListWidget;

namespace talmiro::qt {
class PictureView;
}

namespace talmiro::gui {

class LayoutEditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `save` writes the edited layout; false after it showed why not.
  LayoutEditorWindow(drawing::LayoutEdit& edit, std::vector<std::string> names, std::function<bool()> save);

  bool saved() const { return saved_; }
  qt::PictureView* view() const { return view_; }
  QListWidget* patternList() const { return list_; }
  size_t pattern() const { return pattern_; }
  int selected() const { return selected_; }
  // What is drawn at the moment (the pattern with the piece being dragged).
  const drawing::Picture& shown() const { return shown_; }

  void ShowPattern(size_t pattern);
  void TurnSelected();
  void DeleteSelected();
  void PutBack();
  void Save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool Press(drawing::Point at, Qt::MouseButton button);
  void Drag(drawing::Point at);
  void Release(drawing::Point at);
  void Redraw(const QString& message = {});
  void UpdateList();

  drawing::LayoutEdit& edit_;
  std::vector<std::string> names_;
  std::function<bool()> save_;
  QListWidget* list_;
  qt::PictureView* view_;
  QLabel* status_;
  drawing::Picture shown_;
  size_t pattern_ = 0;
  int selected_ = -1;
  // The drag: the piece held, where it was taken, its corner then.
  int held_ = -1;
  drawing::Point pressed_;
  drawing::Point corner_;
  drawing::Affine heldPlacement_;
  bool saved_ = false;
  bool closing_ = false;
};

}  // namespace talmiro::gui
