// The G-code(s) Manager's window: the part programs of the input folder with their size,
// material, thickness and tools; copy, rename and delete (both files of a program together),
// conversion of NC files into part programs, and Draw through GcodeSim.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <string>

#include "common/part_program_store.h"

class QTableWidget;

namespace talmiro::gui {

class PartProgramWindow : public QMainWindow {
  Q_OBJECT

 public:
  PartProgramWindow();

  QTableWidget* table() const { return table_; }
  void Refresh();
  // Selects the program of that name; false when it is not listed.
  bool Select(const std::string& name);

  void CopyOrRename(bool rename);
  void Delete();
  // Asks for NC files and the folder to convert them into, then converts them.
  void ChooseAndConvert();
  // Converts NC files (DOS or host paths) into `folder` (one of the store's folders), asking
  // before a program of the same name is replaced; each failure is shown.
  void Convert(const QStringList& ncFiles, const std::string& folder);
  void Draw();

  // Tests answer the questions and take the problems instead of boxes.
  void SetAsk(std::function<bool(const std::string&)> ask) { ask_ = std::move(ask); }
  void SetProblemSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  std::string Current() const;
  void Problem(const std::string& text);
  bool Ask(const std::string& question);

  engines::PartProgramStore store_;
  QTableWidget* table_;
  std::function<bool(const std::string&)> ask_;
  std::function<void(const std::string&)> sink_;
};

}  // namespace talmiro::gui
