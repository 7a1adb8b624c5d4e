/*
 * Turns a framework file request into a Qt file dialog and the answer back into DOS paths. The
 * constructor maps the request onto modes, filters and start folder; a filter choice then reaches
 * the proxy through UseFilter, and the proxy decides which rows show. ChosenPaths converts the
 * selection both for Run and for the extra button. The dialog keeps a reference to the request,
 * not a copy, so the request has to outlive it.
 */
#include "shell/qt/file_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSortFilterProxyModel>

#include "shell/qt/file_filter.h"
#include "shell/qt/qt_text.h"

namespace talmiro::qt {

// Shows folders always and files that match the chosen filter by DOS rules ("*.*" is every
// name, case is ignored), which Qt's own name filters do not follow.
class DosFilterProxy : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  // Without invalidateFilter the rows accepted under the old patterns would stay on show.
  void SetPatterns(QStringList patterns) {
    patterns_ = std::move(patterns);
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || patterns_.isEmpty()) return true;
    const QModelIndex index = files->index(row, 0, parent);
    if (files->isDir(index)) return true;
    return MatchesDosPatterns(files->fileName(index), patterns_);
  }

 private:
  QStringList patterns_;
};

namespace {

// Does not return an empty list, which the constructor's front() relies on. UseFilter calls it
// again on the same request and counts on the same order.
QList<FileFilter> FiltersOf(const ui::FileDialogRequest& request) {
  QList<FileFilter> filters = ParseFileFilter(request.filter);
  if (filters.isEmpty()) filters << FileFilter{QStringLiteral("All Files (*.*)"), {QStringLiteral("*.*")}};
  return filters;
}

}  // namespace

FileDialog::FileDialog(const ui::FileDialogRequest& request, QWidget* parent)
    : QFileDialog(parent), request_(request) {
  // Set before the rest: the proxy model and the search for a QDialogButtonBox below need Qt's
  // widget dialog.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::ReadOnly, false);
  setWindowTitle(ToQt(request.title));
  setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (request.save) {
    setFileMode(QFileDialog::AnyFile);
  } else if (request.multiSelect) {
    setFileMode(QFileDialog::ExistingFiles);
  } else {
    // mustExist matters for a single open; multiSelect has already settled on existing files.
    setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (!request.defaultExtension.empty()) setDefaultSuffix(ToQt(request.defaultExtension));
  if (!request.acceptLabel.empty()) setLabelText(QFileDialog::Accept, ToQt(request.acceptLabel));

  proxy_ = new DosFilterProxy(this);
  setProxyModel(proxy_);
  const QList<FileFilter> filters = FiltersOf(request);
  setNameFilters(QtNameFilters(filters));
  connect(this, &QFileDialog::filterSelected, this, &FileDialog::UseFilter);
  // filterSelected reports the operator's choices, so the first filter is applied by hand.
  UseFilter(QtNameFilters(filters).front());

  const QString folder = HostPathOf(request.initialFolder);
  // The folder goes first, as a bare initial name belongs to the dialog's current directory.
  if (!folder.isEmpty()) setDirectory(folder);
  if (!request.initialName.empty()) selectFile(ToQt(request.initialName));

  if (!request.extraButton.empty()) {
    if (auto* box = findChild<QDialogButtonBox*>()) {
      // An ActionRole button does not close the dialog, so the callback gets the selection of the
      // moment.
      QPushButton* extra = box->addButton(ToQt(request.extraButton), QDialogButtonBox::ActionRole);
      extra->setObjectName(QStringLiteral("extraButton"));
      connect(extra, &QPushButton::clicked, this, [this] {
        if (request_.onExtraButton) request_.onExtraButton(ChosenPaths());
      });
    }
  }
}

// Finds the patterns by the label's position: with "MRP Files (*.mrp)" and "All Files (*.*)" the
// second label gives i = 1 and the patterns {"*.*"}. An unknown label clears the patterns, and the
// proxy then accepts every row.
void FileDialog::UseFilter(const QString& label) {
  const QList<FileFilter> filters = FiltersOf(request_);
  const QStringList labels = QtNameFilters(filters);
  const qsizetype i = labels.indexOf(label);
  proxy_->SetPatterns(i >= 0 ? filters[i].patterns : QStringList{});
  // Qt has already filtered its model by the label's parentheses; the proxy decides instead.
  if (auto* files = qobject_cast<QFileSystemModel*>(proxy_->sourceModel())) {
    files->setNameFilters({});
  }
}

std::vector<std::string> FileDialog::ChosenPaths() const {
  std::vector<std::string> out;
  for (const QString& file : selectedFiles()) {
    // Without a chosen file Qt reports the folder itself.
    if (acceptMode() == QFileDialog::AcceptOpen && QFileInfo(file).isDir()) continue;
    out.push_back(DosPathOf(file));
  }
  return out;
}

ui::FileDialogResult FileDialog::Run(const ui::FileDialogRequest& request, QWidget* parent) {
  FileDialog dialog(request, parent);
  ui::FileDialogResult result;
  if (dialog.exec() != QDialog::Accepted) return result;
  result.paths = dialog.ChosenPaths();
  // Accepting with nothing but a folder selected leaves no paths and counts as not accepted.
  result.accepted = !result.paths.empty();
  return result;
}

std::optional<std::string> ChooseFolderDialog(std::string_view title, std::string_view initialFolder,
                                              QWidget* parent) {
  QFileDialog dialog(parent, ToQt(title), HostPathOf(initialFolder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return DosPathOf(dialog.selectedFiles().front());
}

}  // namespace talmiro::qt
