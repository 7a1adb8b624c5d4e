// The parts-entry form on screen: the Regular/Filler tab control with the parts grid over it,
// the "Machine:" button, the machine, folder and mode labels. It shows the view's FormState and
// forwards the tab selection and the button to the view.
#pragma once

#include <QWidget>

#include "app/pde_view.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace talmiro::qt {

class GridView;

class PartsForm : public QWidget {
  Q_OBJECT

 public:
  PartsForm(app::CPDEView& view, QWidget* parent);
  ~PartsForm() override;

  GridView& gridView() const { return *grid_; }
  QTabWidget& tabs() const { return *tabs_; }
  QPushButton& machineButton() const { return *machineButton_; }
  QLabel& folderLabel() const { return *folderLabel_; }
  QLabel& machineLabel() const { return *machineLabel_; }
  QLabel& modeLabel() const { return *modeLabel_; }

  // Shows the view's form state.
  void SyncForm();
  // Places the controls against the main window's client size (W x H), as the main frame's
  // size event does.
  void LayOut(int clientWidth, int clientHeight);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  app::CPDEView& view_;
  QTabWidget* tabs_;
  GridView* grid_;
  QPushButton* machineButton_;
  QLabel* machineLabel_;
  QLabel* folderLabel_;
  QLabel* modeLabel_;
  bool syncing_ = false;
};

}  // namespace talmiro::qt
