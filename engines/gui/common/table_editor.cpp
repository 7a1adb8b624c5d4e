/*
 * Edits the records of one file in a table window, or prints them as text. The window owns the
 * record table, the model passes the view's reads and edits on to it, and the table itself accepts
 * or refuses each change. The model answers with two signals: a refusal ends in a problem box, a
 * change in a new status line and title. Header fields bypass the model and write to the table
 * directly. Closing the window or switching to another file first settles unsaved changes.
 */
#include "gui/common/table_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "base/ascii.h"
#include "common/engine_context.h"
#include "gui/common/gui_program.h"

namespace talmiro::gui {

RecordTableModel::RecordTableModel(engines::RecordTable* table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no rows below them.
  return parent.isValid() ? 0 : static_cast<int>(table_->rows());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_->columns().size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<size_t>(index.row()), column = static_cast<size_t>(index.column());
  // The editor starts with the same text that the cell shows.
  if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromLatin1(table_->Cell(row, column));
  if (role == Qt::TextAlignmentRole && table_->columns()[column].numeric)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  return {};
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1 on screen, so row 0 is titled 1.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || static_cast<size_t>(section) >= table_->columns().size()) return {};
  return QString::fromLatin1(table_->columns()[static_cast<size_t>(section)].title);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  return table_->Editable(static_cast<size_t>(index.column())) ? flags | Qt::ItemIsEditable : flags;
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  std::string error;
  // The table checks the text before storing it. On a refusal no dataChanged is sent, so the cell
  // goes on showing its old value.
  if (!table_->SetCell(static_cast<size_t>(index.row()), static_cast<size_t>(index.column()),
                      value.toString().toLatin1().toStdString(), error)) {
    Q_EMIT Refused(QString::fromLatin1(error));
    return false;
  }
  Q_EMIT dataChanged(index, index);
  Q_EMIT Changed();
  return true;
}

void RecordTableModel::sort(int column, Qt::SortOrder order) {
  // Column -1 is Qt's way to say "no column"; cast to size_t it would become a huge index.
  if (column < 0) return;
  Q_EMIT layoutAboutToBeChanged();
  // This reorders the records themselves, not just the view of them, so it counts as a change of
  // the table.
  table_->Sort(static_cast<size_t>(column), order == Qt::AscendingOrder);
  Q_EMIT layoutChanged();
  Q_EMIT Changed();
}

int RecordTableModel::Add(std::optional<size_t> like) {
  // The refusal is asked for before beginInsertRows, because an announced insertion has to be
  // carried out and closed with endInsertRows.
  const std::string refusal = table_->AddRefusal();
  if (!refusal.empty()) {
    Q_EMIT Refused(QString::fromLatin1(refusal));
    return -1;
  }
  // New rows go to the end, so the old row count is the new row's index: with 5 rows the new one
  // is row 5. Callers take -1 as "refused, already reported".
  const int row = static_cast<int>(table_->rows());
  beginInsertRows({}, row, row);
  table_->Add(like);
  endInsertRows();
  Q_EMIT Changed();
  return row;
}

void RecordTableModel::Remove(int row) {
  if (row < 0 || static_cast<size_t>(row) >= table_->rows()) return;
  // As in Add, the table is asked before the view is told that a row goes.
  if (const std::string refusal = table_->RemoveRefusal(); !refusal.empty()) {
    Q_EMIT Refused(QString::fromLatin1(refusal));
    return;
  }
  beginRemoveRows({}, row, row);
  table_->Remove(static_cast<size_t>(row));
  endRemoveRows();
  Q_EMIT Changed();
}

void RecordTableModel::Reset(engines::RecordTable* table) {
  // Needed even when the pointer stays the same: after a reload the view would otherwise keep the
  // old row count. A reset also clears the view's selection.
  beginResetModel();
  table_ = table;
  endResetModel();
  Q_EMIT Changed();
}

// The table is moved into its member before the model takes the raw pointer; this relies on table_
// being declared before model_ in the class, since members are initialized in that order.
TableEditorWindow::TableEditorWindow(std::string program, const QString& title,
                                     std::unique_ptr<engines::RecordTable> table)
    : program_(std::move(program)), title_(title), table_(std::move(table)),
      model_(new RecordTableModel(table_.get(), this)), view_(new QTableView(this)) {
  setWindowTitle(title);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  view_->setAlternatingRowColors(true);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view_->horizontalHeader()->setSortIndicatorShown(true);
  // Section -1 shows no sort arrow, since the rows appear in the file's own order at first.
  view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  view_->horizontalHeader()->setSectionsClickable(true);
  // The table is sorted on a click only: sorting changes the file's order, so it is never done
  // when the window opens.
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    QHeaderView* header = view_->horizontalHeader();
    const Qt::SortOrder order = header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    header->setSortIndicator(column, order);
    model_->sort(column, order);
  });
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  fieldsBox_ = new QWidget(central);
  layout->addWidget(fieldsBox_);
  layout->addWidget(view_, 1);
  setCentralWidget(central);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  toolBar_ = addToolBar(QStringLiteral("Table"));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Menu and tool bar share one QAction, so text, shortcut and slot are set once for both.
  const auto action = [this](QMenu* menu, const char* icon, const QString& text, QKeySequence key, auto slot) {
    QAction* a = menu->addAction(QIcon::fromTheme(QLatin1StringView(icon)), text);
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    toolBar_->addAction(a);
    return a;
  };
  action(file, "document-save", QStringLiteral("&Save"), QKeySequence::Save, [this] { Save(); });
  file->addSeparator();
  QAction* close = file->addAction(QStringLiteral("&Close"));
  close->setShortcut(QKeySequence::Close);
  // This goes through closeEvent like the window's own close button, so unsaved changes are asked
  // about here too.
  connect(close, &QAction::triggered, this, &QWidget::close);
  toolBar_->addSeparator();
  action(edit, "list-add", QStringLiteral("&Add"), QKeySequence(Qt::CTRL | Qt::Key_N), &TableEditorWindow::AddRow);
  action(edit, "edit-copy", QStringLiteral("D&uplicate"), QKeySequence(Qt::CTRL | Qt::Key_D),
         &TableEditorWindow::DuplicateRow);
  action(edit, "list-remove", QStringLiteral("&Delete"), QKeySequence::Delete, &TableEditorWindow::DeleteRows);

  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  connect(model_, &RecordTableModel::Refused, this, [this](const QString& reason) { ShowProblem(reason.toStdString()); });
  connect(model_, &RecordTableModel::Changed, this, &TableEditorWindow::UpdateStatus);
  // Has to come after status_ is created, because ShowFields ends in UpdateStatus, which writes to
  // that label.
  ShowFields();
  // Wide enough for every column's title.
  int width = 60;
  // Each column gets at least 90 pixels. Title hints of 40 and 120 give 60 + 90 + 136 = 286, which
  // is below the minimum, so the window opens 820 wide.
  for (int c = 0; c < model_->columnCount(); ++c)
    width += std::max(90, view_->horizontalHeader()->sectionSizeHint(c) + 16);
  resize(std::max(820, width), 560);
}

TableEditorWindow::~TableEditorWindow() {
  // The view is a child of the central widget and goes with it. Left to QObject's own cleanup,
  // view and model would be deleted after table_ is gone, as members are destroyed before the base
  // class deletes its children.
  delete centralWidget();
  delete model_;
}

void TableEditorWindow::ShowProblem(const std::string& text) {
  // A sink takes the place of both the report and the box, so nothing waits for an operator.
  if (sink_) return sink_(text);
  engines::ReportTo(program_, text);
  QMessageBox::warning(this, QString::fromLatin1(program_), QString::fromLatin1(text));
}

void TableEditorWindow::UpdateStatus() {
  const QString file = QString::fromLatin1(table_->fileName());
  status_->setText(QStringLiteral("%1  —  %2 rows%3").arg(file).arg(table_->rows()).arg(table_->modified() ? QStringLiteral(", changed") : QString()));
  setWindowTitle(title_ + (table_->modified() ? QStringLiteral(" *") : QString()));
}

void TableEditorWindow::AddRow() {
  const int row = model_->Add(std::nullopt);
  // The reason was already shown through the Refused signal.
  if (row < 0) return;
  view_->selectRow(row);
  view_->edit(model_->index(row, 0));
}

void TableEditorWindow::DuplicateRow() {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return;
  const int row = model_->Add(static_cast<size_t>(current.row()));
  if (row < 0) return;
  view_->setCurrentIndex(model_->index(row, current.column()));
  view_->selectRow(row);
}

void TableEditorWindow::DeleteRows() {
  QList<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // Without a selected row, the row of the current cell is meant.
  if (rows.isEmpty() && view_->currentIndex().isValid()) rows.push_back(view_->currentIndex().row());
  // Rows are removed from the bottom up so the remaining indexes stay right: for rows 2 and 5,
  // removing 2 first would turn row 5 into row 4.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  for (int row : rows) {
    // Asked again before each row, because a removal can change the answer. The loop ends at the
    // first refusal, so several selected rows do not bring several boxes.
    if (!table_->RemoveRefusal().empty()) {
      model_->Remove(row);  // names the reason once
      break;
    }
    model_->Remove(row);
  }
}

bool TableEditorWindow::Save() {
  std::string error;
  if (!table_->Save(error)) {
    ShowProblem(error);
    return false;
  }
  // Saving does not pass through the model, so no Changed signal refreshes the status line and the
  // title's star.
  UpdateStatus();
  statusBar()->showMessage(QStringLiteral("Saved"), 4000);
  return true;
}

bool TableEditorWindow::ChangesSettled() {
  // With a problem sink set there is no question, and unsaved changes are given up silently.
  if (!table_->modified() || sink_) return true;
  const auto answer = QMessageBox::question(this, QString::fromLatin1(program_),
                                            QStringLiteral("Save the changes of %1?").arg(QString::fromLatin1(table_->fileName())),
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Save);
  // Discard settles the matter at once, but Save does so only when the file was written; a failed
  // save counts like Cancel and keeps the window and its changes.
  return answer == QMessageBox::Discard || (answer == QMessageBox::Save && Save());
}

void TableEditorWindow::closeEvent(QCloseEvent* event) {
  if (ChangesSettled()) return event->accept();
  event->ignore();
}

void TableEditorWindow::Load() {
  std::string error;
  if (!table_->Load(error)) ShowProblem(error + "\nThe table is empty; nothing is written unless you save.");
  model_->Reset(table_.get());
  ShowFields();
}

void TableEditorWindow::ShowFields() {
  const auto& fields = table_->fields();
  // The edits are rebuilt only when the number of fields differs; otherwise just their texts are
  // renewed below.
  if (fieldEdits_.size() != fields.size()) {
    // A widget takes no second layout while it has one, and deleting a layout leaves its widgets
    // alive, so labels and edits are deleted separately.
    delete fieldsBox_->layout();
    qDeleteAll(fieldsBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    fieldEdits_.clear();
    auto* row = new QHBoxLayout(fieldsBox_);
    row->setContentsMargins(8, 6, 8, 2);
    for (size_t f = 0; f < fields.size(); ++f) {
      row->addWidget(new QLabel(QString::fromLatin1(fields[f].title) + QLatin1Char(':'), fieldsBox_));
      auto* edit = new QLineEdit(fieldsBox_);
      edit->setObjectName(QString::fromLatin1(fields[f].title));
      edit->setMaximumWidth(f == 0 ? 160 : 60);
      row->addWidget(edit);
      row->addSpacing(16);
      connect(edit, &QLineEdit::editingFinished, this, [this, f, edit] {
        std::string error;
        if (!table_->SetFieldText(f, edit->text().toLatin1().toStdString(), error)) ShowProblem(error);
        // The table's own text is put back in both cases: a refused entry disappears, and an
        // accepted one appears as the table holds it.
        edit->setText(QString::fromLatin1(table_->Field(f)));
        UpdateStatus();
      });
      fieldEdits_.push_back(edit);
    }
    row->addStretch(1);
    fieldsBox_->setVisible(!fields.empty());
  }
  for (size_t f = 0; f < fieldEdits_.size(); ++f) fieldEdits_[f]->setText(QString::fromLatin1(table_->Field(f)));
  UpdateStatus();
}

void TableEditorWindow::SetDocuments(const std::vector<std::string>& documents, const std::string& current, Opener open) {
  open_ = std::move(open);
  document_ = current;
  // The choice is built and connected on the first call; later calls just fill it again.
  if (!documents_) {
    toolBar_->addSeparator();
    toolBar_->addWidget(new QLabel(QStringLiteral(" File: "), toolBar_));
    documents_ = new QComboBox(toolBar_);
    documents_->setMinimumContentsLength(10);
    toolBar_->addWidget(documents_);
    // `activated` comes from the operator's choice and not from setCurrentText or addItem, so
    // filling the list opens nothing. When the operator keeps the current file, the box already
    // shows the new name and is set back.
    connect(documents_, &QComboBox::activated, this, [this](int index) {
      if (!OpenDocument(documents_->itemText(index).toStdString()))
        documents_->setCurrentText(QString::fromStdString(document_));
    });
  }
  documents_->clear();
  for (const std::string& d : documents) documents_->addItem(QString::fromStdString(d));
  documents_->setCurrentText(QString::fromStdString(current));
}

bool TableEditorWindow::OpenDocument(const std::string& document) {
  // Choosing the file that is already open counts as success and does not reload it, so its
  // unsaved changes stay.
  if (!open_ || document == document_) return true;
  if (!ChangesSettled()) return false;
  table_ = open_(document);
  document_ = document;
  if (documents_) documents_->setCurrentText(QString::fromStdString(document));
  Load();
  return true;
}

int RunTableProgram(const TableProgram& program, int argc, char** argv) {
  bool list = false;
  std::string first;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf("usage: %s %s\n%s", program.name.c_str(), program.usage.c_str(), program.help.c_str());
      return kShown;
    }
    if (a == "--list") {
      list = true;
      continue;
    }
    // The run controller may pass an empty argument; a program of several files takes the
    // name of one; anything else is a mistake.
    if (a.empty()) continue;
    // One name is taken, in upper case: "abc" becomes "ABC". A second name, or any name for a
    // program with a single file, ends as an unknown argument.
    if (program.documents && first.empty() && a.front() != '-') {
      first = ToUpperAscii(a);
      continue;
    }
    return UsageError(program.name, "unknown argument \"" + std::string(a) + "\"", program.name + " " + program.usage);
  }
  if (list) {
    // Listing needs no window, so the installation is opened directly and no QApplication is
    // started; `context` stays in scope until the text is printed.
    const auto context = engines::EngineContext::Open(program.name);
    if (!context) return kFailed;
    std::string document = program.firstDocument ? program.firstDocument() : std::string();
    if (!first.empty()) document = first;
    const auto table = program.makeTable(document);
    std::string error;
    if (!table->Load(error)) {
      engines::ReportTo(program.name, error);
      return kFailed;
    }
    std::fputs(table->ListText().c_str(), stdout);
    return kShown;
  }
  ProgramStart start;
  if (!StartProgram(program.name, argc, argv, ProgramArguments(), start)) return kFailed;
  std::string document = program.firstDocument ? program.firstDocument() : std::string();
  // A name from the command line wins over the program's own first choice.
  if (!first.empty()) document = first;
  TableEditorWindow window(program.name, program.title, program.makeTable(document));
  if (program.documents) window.SetDocuments(program.documents(), document, program.makeTable);
  // Shown before loading, so that a box about an unreadable file appears over a visible window.
  window.show();
  window.Load();
  return start.app->exec() == 0 ? kShown : kFailed;
}

}  // namespace talmiro::gui
