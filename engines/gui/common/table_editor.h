// What the manager programs share: a window with a table over the records of one of the suite's
// files (add, duplicate, delete rows, sort by a click on a column's title, cells checked as they
// are typed, the whole table checked before it is saved), problems shown in one style, and the
// program's start with "--help" and "--list" (the records as text on standard output, for
// scripts and tests).
#pragma once

#include <QAbstractTableModel>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/record_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;

namespace talmiro::gui {

class RecordTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  RecordTableModel(engines::RecordTable* table, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  void sort(int column, Qt::SortOrder order) override;

  int Add(std::optional<size_t> like);
  void Remove(int row);
  // Another table, or the table changed under the model (loaded again).
  void Reset(engines::RecordTable* table);

 Q_SIGNALS:
  // A cell refused its text.
  void Refused(const QString& reason);
  void Changed();

 private:
  engines::RecordTable* table_;
};

class TableEditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  TableEditorWindow(std::string program, const QString& title, std::unique_ptr<engines::RecordTable> table);
  // The view and its model go before the table they show.
  ~TableEditorWindow() override;

  // Several files of one kind: a choice of them on the tool bar; `open` makes the table of one.
  using Opener = std::function<std::unique_ptr<engines::RecordTable>(const std::string& document)>;
  void SetDocuments(const std::vector<std::string>& documents, const std::string& current, Opener open);
  engines::RecordTable& table() const { return *table_; }
  // Loads the table from its file; a file that cannot be read is named and the table stays
  // empty (nothing is written unless the operator saves).
  void Load();
  // Opens another document of the choice (after asking to save changes); false when the
  // operator kept the current one.
  bool OpenDocument(const std::string& document);

  QTableView* view() const { return view_; }
  RecordTableModel* model() const { return model_; }
  QToolBar* toolBar() const { return toolBar_; }
  // Problems go here instead of a box (tests).
  void SetProblemSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  void ShowProblem(const std::string& text);

  void AddRow();
  void DuplicateRow();
  void DeleteRows();
  // Checks and writes the file; true when it was written.
  bool Save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdateStatus();
  void ShowFields();
  // Asks whether to save changes: false when the operator cancelled or the save failed.
  bool ChangesSettled();

  std::string program_;
  QString title_;
  std::unique_ptr<engines::RecordTable> table_;
  QWidget* fieldsBox_;
  std::vector<QLineEdit*> fieldEdits_;
  QComboBox* documents_ = nullptr;
  Opener open_;
  std::string document_;
  RecordTableModel* model_;
  QTableView* view_;
  QToolBar* toolBar_;
  QLabel* status_;
  std::function<void(const std::string&)> sink_;
};

struct TableProgram {
  std::string name;   // the program's name, in messages
  QString title;      // the window's title
  std::string usage;  // the usage line without the program's name
  std::string help;   // what --help prints after the usage line
  // The table of the program's file (of the document given, when there are several), made once
  // the installation is opened.
  std::function<std::unique_ptr<engines::RecordTable>(const std::string& document)> makeTable;
  // When the program edits one of several files: their names, and the one opened first (the
  // first argument, when it names one).
  std::function<std::vector<std::string>()> documents;
  std::function<std::string()> firstDocument;
};

// Runs the program: "--help", "--list [DOCUMENT]", or the window ([DOCUMENT]) until it is closed. 0 when it ends
// normally, 2 for bad arguments, 3 when the installation cannot be opened or "--list" cannot
// read the file.
int RunTableProgram(const TableProgram& program, int argc, char** argv);

}  // namespace talmiro::gui
