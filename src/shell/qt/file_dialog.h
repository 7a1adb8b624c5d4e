// The file dialog of the Ui port on Qt's own (non-native) QFileDialog: the framework's filters
// with DOS wildcard rules, multi-selection, the extra button ("MRP", "Draw G-code") and DOS paths
// in and out. Being a widget dialog, tests can find it as the active modal widget and answer it.
#pragma once

#include <QFileDialog>

#include "ui/ui.h"

namespace talmiro::qt {

class DosFilterProxy;

class FileDialog : public QFileDialog {
  Q_OBJECT

 public:
  FileDialog(const ui::FileDialogRequest& request, QWidget* parent);

  // The chosen files as DOS paths, in the order Qt reports them.
  std::vector<std::string> ChosenPaths() const;

  static ui::FileDialogResult Run(const ui::FileDialogRequest& request, QWidget* parent);

 private:
  void UseFilter(const QString& label);

  const ui::FileDialogRequest& request_;
  DosFilterProxy* proxy_ = nullptr;
};

// The folder chooser: a DOS path, or nothing when cancelled.
std::optional<std::string> ChooseFolderDialog(std::string_view title, std::string_view initialFolder,
                                              QWidget* parent);

}  // namespace talmiro::qt
