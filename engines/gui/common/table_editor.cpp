#include "gui/common/table_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <cstdio>

#include "common/engine_context.h"
#include "gui/common/gui_program.h"

namespace talmiro::gui {

RecordTableModel::RecordTableModel(engines::RecordTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.rows());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.columns().size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<size_t>(index.row()), column = static_cast<size_t>(index.column());
  if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromLatin1(table_.Cell(row, column));
  if (role == Qt::TextAlignmentRole && table_.columns()[column].numeric)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  return {};
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || static_cast<size_t>(section) >= table_.columns().size()) return {};
  return QString::fromLatin1(table_.columns()[static_cast<size_t>(section)].title);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? QAbstractTableModel::flags(index) | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  std::string error;
  if (!table_.SetCell(static_cast<size_t>(index.row()), static_cast<size_t>(index.column()),
                      value.toString().toLatin1().toStdString(), error)) {
    Q_EMIT Refused(QString::fromLatin1(error));
    return false;
  }
  Q_EMIT dataChanged(index, index);
  Q_EMIT Changed();
  return true;
}

void RecordTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0) return;
  Q_EMIT layoutAboutToBeChanged();
  table_.Sort(static_cast<size_t>(column), order == Qt::AscendingOrder);
  Q_EMIT layoutChanged();
  Q_EMIT Changed();
}

int RecordTableModel::Add(std::optional<size_t> like) {
  const int row = static_cast<int>(table_.rows());
  beginInsertRows({}, row, row);
  table_.Add(like);
  endInsertRows();
  Q_EMIT Changed();
  return row;
}

void RecordTableModel::Remove(int row) {
  if (row < 0 || static_cast<size_t>(row) >= table_.rows()) return;
  beginRemoveRows({}, row, row);
  table_.Remove(static_cast<size_t>(row));
  endRemoveRows();
  Q_EMIT Changed();
}

void RecordTableModel::Reset() {
  beginResetModel();
  endResetModel();
  Q_EMIT Changed();
}

TableEditorWindow::TableEditorWindow(std::string program, const QString& title, engines::RecordTable& table)
    : program_(std::move(program)), title_(title), table_(table), model_(new RecordTableModel(table, this)),
      view_(new QTableView(this)) {
  setWindowTitle(title);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  view_->setAlternatingRowColors(true);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  view_->horizontalHeader()->setSortIndicatorShown(true);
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
  setCentralWidget(view_);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  toolBar_ = addToolBar(QStringLiteral("Table"));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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
  UpdateStatus();
  resize(820, 560);
}

void TableEditorWindow::ShowProblem(const std::string& text) {
  if (sink_) return sink_(text);
  engines::ReportTo(program_, text);
  QMessageBox::warning(this, QString::fromLatin1(program_), QString::fromLatin1(text));
}

void TableEditorWindow::UpdateStatus() {
  const QString file = QString::fromLatin1(table_.fileName());
  status_->setText(QStringLiteral("%1  —  %2 rows%3").arg(file).arg(table_.rows()).arg(table_.modified() ? QStringLiteral(", changed") : QString()));
  setWindowTitle(title_ + (table_.modified() ? QStringLiteral(" *") : QString()));
}

void TableEditorWindow::AddRow() {
  const int row = model_->Add(std::nullopt);
  view_->selectRow(row);
  view_->edit(model_->index(row, 0));
}

void TableEditorWindow::DuplicateRow() {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return;
  const int row = model_->Add(static_cast<size_t>(current.row()));
  view_->setCurrentIndex(model_->index(row, current.column()));
  view_->selectRow(row);
}

void TableEditorWindow::DeleteRows() {
  QList<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (rows.isEmpty() && view_->currentIndex().isValid()) rows.push_back(view_->currentIndex().row());
  std::sort(rows.begin(), rows.end(), std::greater<>());
  for (int row : rows) model_->Remove(row);
}

bool TableEditorWindow::Save() {
  std::string error;
  if (!table_.Save(error)) {
    ShowProblem(error);
    return false;
  }
  UpdateStatus();
  statusBar()->showMessage(QStringLiteral("Saved"), 4000);
  return true;
}

void TableEditorWindow::closeEvent(QCloseEvent* event) {
  if (!table_.modified() || sink_) return event->accept();
  const auto answer = QMessageBox::question(this, QString::fromLatin1(program_), QStringLiteral("Save the changes?"),
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Save);
  if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !Save())) return event->ignore();
  event->accept();
}

int RunTableProgram(const TableProgram& program, int argc, char** argv) {
  bool list = false;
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
    // The run controller may pass an empty argument; anything else is a mistake.
    if (!a.empty()) return UsageError(program.name, "unknown argument \"" + std::string(a) + "\"", program.name + " " + program.usage);
  }
  if (list) {
    const auto context = engines::EngineContext::Open(program.name);
    if (!context) return kFailed;
    const auto table = program.makeTable();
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
  const auto table = program.makeTable();
  TableEditorWindow window(program.name, program.title, *table);
  std::string error;
  if (!table->Load(error)) window.ShowProblem(error + "\nThe table is empty; nothing is written unless you save.");
  window.model()->Reset();
  window.show();
  return start.app->exec() == 0 ? kShown : kFailed;
}

}  // namespace talmiro::gui
