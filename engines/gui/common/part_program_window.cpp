/*
 * Shows the stored part programs in a table and copies, renames, deletes, converts and draws them.
 * The name in column 0 is the key: Current reads it from the chosen row and the actions hand it to
 * store_. Actions that can change the store end with Refresh, which lists it anew, whether or not
 * they succeeded. Messages go through Problem and yes/no questions through Ask, and a callback in
 * sink_ or ask_ takes the place of the box.
 */
#include "gui/common/part_program_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

#include "common/engine_context.h"
#include "common/record_table.h"
#include "config/folder_paths.h"
#include "config/nesting_mode.h"
#include "gui/common/gui_program.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "run/extension_set.h"

namespace talmiro::gui {
namespace {

constexpr const char* kProgram = "NSTSTORE";

QString Latin1(const std::string& text) { return QString::fromLatin1(text); }

}  // namespace

PartProgramWindow::PartProgramWindow() : table_(new QTableWidget(this)) {
  setWindowTitle(QStringLiteral("G-code(s) Manager"));
  table_->setColumnCount(7);
  table_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Material"),
                                     QStringLiteral("Thickness"), QStringLiteral("Part X"), QStringLiteral("Part Y"),
                                     QStringLiteral("Tools")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSortingEnabled(true);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->hide();
  setCentralWidget(table_);
  QToolBar* bar = addToolBar(QStringLiteral("Programs"));
  bar->setMovable(false);
  bar->addAction(QStringLiteral("&Copy..."), this, [this] { CopyOrRename(false); });
  bar->addAction(QStringLiteral("&Rename..."), this, [this] { CopyOrRename(true); });
  bar->addAction(QStringLiteral("&Delete"), this, [this] { Delete(); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("Convert &NC..."), this, [this] { ChooseAndConvert(); });
  bar->addAction(QStringLiteral("D&raw"), this, [this] { Draw(); });
  bar->addAction(QStringLiteral("Re&fresh"), this, [this] { Refresh(); });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { Draw(); });
  resize(900, 560);
  Refresh();
}

// Sorting is off while the cells are set, because a row that moved halfway would receive the rest
// of another program's cells. Old cells need no clearing: setItem replaces them, and setRowCount
// drops surplus rows.
void PartProgramWindow::Refresh() {
  table_->setSortingEnabled(false);
  const std::vector<engines::StoredProgram> programs = store_.List();
  table_->setRowCount(static_cast<int>(programs.size()));
  for (int r = 0; r < static_cast<int>(programs.size()); ++r) {
    const engines::StoredProgram& p = programs[static_cast<size_t>(r)];
    // Stored as a number so that sizes and tool counts sort by value: 900 before 1200.
    const auto number = [](qlonglong v) {
      auto* item = new QTableWidgetItem;
      item->setData(Qt::DisplayRole, v);
      return item;
    };
    const auto text = [](const std::string& v) { return new QTableWidgetItem(Latin1(v)); };
    table_->setItem(r, 0, text(p.name));
    table_->setItem(r, 1, number(p.codeSize));
    table_->setItem(r, 2, text(p.material));
    // Without tool data, thickness, part size and tool count are left blank, so that they are not
    // taken for real zeros.
    table_->setItem(r, 3, text(p.toolData ? engines::ThousandthsText(p.thickness) : std::string()));
    table_->setItem(r, 4, text(p.toolData ? engines::ThousandthsText(p.sizeX) : std::string()));
    table_->setItem(r, 5, text(p.toolData ? engines::ThousandthsText(p.sizeY) : std::string()));
    table_->setItem(r, 6, p.toolData ? number(p.tools) : text({}));
  }
  table_->setSortingEnabled(true);
  statusBar()->showMessage(QStringLiteral("%1 part programs").arg(programs.size()));
}

// Looks the program up by name, because its row depends on the sorting. Makes it the current row,
// the one Current reads; false when the name is not in the table.
bool PartProgramWindow::Select(const std::string& name) {
  for (int r = 0; r < table_->rowCount(); ++r) {
    if (table_->item(r, 0) && table_->item(r, 0)->text() == Latin1(name)) {
      table_->setCurrentCell(r, 0);
      return true;
    }
  }
  return false;
}

// An empty string means that no row is chosen; the actions take it as nothing to do and return.
std::string PartProgramWindow::Current() const {
  const int row = table_->currentRow();
  return row < 0 || !table_->item(row, 0) ? std::string() : table_->item(row, 0)->text().toStdString();
}

void PartProgramWindow::Problem(const std::string& text) {
  if (sink_) return sink_(text);
  ShowProblem(kProgram, text, true);
}

// True only for an explicit Yes: No is the default button, and closing the box counts as No too.
bool PartProgramWindow::Ask(const std::string& question) {
  if (ask_) return ask_(question);
  return QMessageBox::question(this, QString::fromLatin1(kProgram), Latin1(question), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

// Both actions differ only in the dialog title and the store method called. The old name is
// offered as the starting text.
void PartProgramWindow::CopyOrRename(bool rename) {
  const std::string name = Current();
  if (name.empty()) return;
  bool ok = false;
  const QString to = QInputDialog::getText(this, rename ? QStringLiteral("Rename") : QStringLiteral("Copy"),
                                           QStringLiteral("New name of %1:").arg(Latin1(name)), QLineEdit::Normal,
                                           Latin1(name), &ok);
  if (!ok) return;
  std::string error;
  // The name is trimmed and put into capitals, so " part1 " becomes "PART1". An empty or unchanged
  // name is not caught here but goes to the store as it is.
  const std::string target = to.trimmed().toUpper().toStdString();
  if (!(rename ? store_.Rename(name, target, error) : store_.Copy(name, target, error))) Problem(error);
  Refresh();
}

void PartProgramWindow::Delete() {
  const std::string name = Current();
  if (name.empty()) return;
  if (!Ask("Delete the part program " + name + " (both its files)?")) return;
  std::string error;
  if (!store_.Delete(name, error)) Problem(error);
  Refresh();
}

void PartProgramWindow::ChooseAndConvert() {
  const QString extension = Latin1(run::NcFileExtension());
  // The file dialog works with host paths, so the DOS input path is resolved to its host form
  // first.
  const QString start = Latin1(platform::Dos().Resolve(config::NsInputPath("")).host);
  // The filter names the extension in small and in capital letters, as host file names may differ
  // in case: "NC" gives "*.nc *.NC".
  const QStringList files = QFileDialog::getOpenFileNames(
      this, QStringLiteral("Convert NC files"), start,
      QStringLiteral("NC files (*.%1 *.%2);;All files (*)").arg(extension.toLower(), extension.toUpper()));
  if (files.isEmpty()) return;
  const std::vector<std::string> folders = store_.Folders();
  QStringList choices;
  // An empty folder name stands for the input folder and is listed in words, since an empty choice
  // could not be recognised.
  for (const std::string& f : folders) choices << (f.empty() ? QStringLiteral("(the input folder)") : Latin1(f));
  bool ok = false;
  const QString chosen = QInputDialog::getItem(this, QStringLiteral("Convert NC files"), QStringLiteral("Into the folder:"),
                                               choices, 0, false, &ok);
  if (!ok) return;
  // `choices` was built in the order of `folders`, so the position of the chosen text is the
  // folder's index. The list is not editable, so the text is one of the choices.
  Convert(files, folders[static_cast<size_t>(choices.indexOf(chosen))]);
}

// Converts the files one by one; a refusal or an error ends only the file concerned, and the
// others still run.
void PartProgramWindow::Convert(const QStringList& ncFiles, const std::string& folder) {
  std::string last;
  for (const QString& file : ncFiles) {
    const std::string given = file.toLatin1().toStdString();
    // A path that begins with "/" is a host path, as the file dialog returns it, and is turned
    // into its DOS form; anything else is taken as a DOS path already.
    const std::string dos = given.starts_with("/") ? platform::Dos().HostToDos(given) : given;
    const std::string name = engines::PartProgramStore::ConvertedName(dos, folder);
    // A part program has two files, and one of them is enough to count as existing, so a
    // half-present program is not replaced without a question either.
    const bool exists = platform::Exists(store_.CodePath(name)) || platform::Exists(store_.ToolDataPath(name));
    if (exists && !Ask("Replace the part program " + name + " by the conversion of " + dos + "?")) continue;
    std::string error;
    // `exists` is true here only after the operator agreed to the replacement.
    if (store_.ConvertNc(dos, folder, exists, error)) {
      last = name;
    } else {
      Problem(error);
    }
  }
  Refresh();
  // The last program converted successfully is selected. This needs the Refresh before it, because
  // Select searches the table's rows.
  if (!last.empty()) Select(last);
}

void PartProgramWindow::Draw() {
  const std::string name = Current();
  if (name.empty()) return;
  // The simulator is expected in the same folder as the running program.
  const QString simulator = QCoreApplication::applicationDirPath() + QStringLiteral("/GcodeSim");
  if (!QFileInfo(simulator).isExecutable()) return Problem("GcodeSim is not installed.");
  // The simulator's last argument is "1" when the configured extension code is "LCD", and "0" for
  // any other code.
  const bool laser = config::Extensions().code == "LCD";
  // Started detached, the simulator is not waited for and keeps running after this window closes.
  // Only a failure to start is reported.
  if (!QProcess::startDetached(simulator, {Latin1(store_.CodePath(name)), QStringLiteral("0"),
                                           laser ? QStringLiteral("1") : QStringLiteral("0")}))
    Problem("GcodeSim cannot be started.");
}

}  // namespace talmiro::gui
