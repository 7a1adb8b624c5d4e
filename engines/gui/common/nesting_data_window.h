// The nesting data manager's window: the jobs of the schedule and batch folders with their date,
// machine, patterns and sheets; Open shows a job's pattern pictures and the content of its
// files, Delete removes every file of a job after the operator confirmed it.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/nesting_data.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;

namespace talmiro::qt {
class PictureView;
}

namespace talmiro::gui {

// One job opened: its patterns and files in a list, the chosen one beside it as a picture or
// as text.
class NestingJobDialog : public QDialog {
  Q_OBJECT

 public:
  NestingJobDialog(const engines::NestingJob& job, QWidget* parent);
  ~NestingJobDialog() override;

  QListWidget* entries() const { return entries_; }
  // The text shown, empty while a picture is shown.
  QString shownText() const;
  // The picture shown, nullptr while a text is shown.
  const drawing::Picture* shownPicture() const;

 private:
  struct Entry;
  void Show(int row);

  std::vector<Entry> shown_;
  drawing::PartLibrary parts_;
  QListWidget* entries_;
  QStackedWidget* pane_;
  qt::PictureView* picture_;
  QPlainTextEdit* text_;
  QLabel* status_;
};

class NestingDataWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit NestingDataWindow(std::string program);

  QTableWidget* table() const { return table_; }
  const std::vector<engines::NestingJob>& jobs() const { return jobs_; }
  // The job of the current row; nullptr when none is chosen.
  const engines::NestingJob* CurrentJob() const;

  // Reads the folders again.
  void Refresh();
  // Opens the current job (modal unless `dialog` receives it, for tests).
  void Open(std::unique_ptr<NestingJobDialog>* dialog = nullptr);
  // Deletes the current job's files once the operator confirms.
  void Delete();

  // Tests answer the confirmation and take the problems instead of boxes.
  void SetConfirm(std::function<bool(const std::string&)> confirm) { confirm_ = std::move(confirm); }
  void SetProblemSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  void ShowProblem(const std::string& text);

  std::string program_;
  std::vector<engines::NestingJob> jobs_;
  QTableWidget* table_;
  QLabel* status_;
  std::function<bool(const std::string&)> confirm_;
  std::function<void(const std::string&)> sink_;
};

// NSTSCHED's manager mode: "--help", "--list" (the jobs as text), or the window until it is
// closed. 0 when it ends normally, 2 for bad arguments, 3 when the installation cannot be opened.
int RunNestingDataManager(int argc, char** argv);

}  // namespace talmiro::gui
