// G-code(s) Manager: the part programs of the input folder with their size, material, thickness
// and tools; copy, rename and delete (both files of a program together) and Draw through GcodeSim.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <cstdio>

#include "common/engine_context.h"
#include "common/part_program_store.h"
#include "common/record_table.h"
#include "config/nesting_mode.h"
#include "gui/common/gui_program.h"

namespace {

using namespace talmiro;

constexpr const char* kProgram = "NSTSTORE";

class StoreWindow : public QMainWindow {
 public:
  StoreWindow() : table_(new QTableWidget(this)) {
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
    bar->addAction(QStringLiteral("D&raw"), this, [this] { Draw(); });
    bar->addAction(QStringLiteral("Re&fresh"), this, [this] { Refresh(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { Draw(); });
    resize(900, 560);
    Refresh();
  }

 private:
  void Refresh() {
    table_->setSortingEnabled(false);
    const std::vector<engines::StoredProgram> programs = store_.List();
    table_->setRowCount(static_cast<int>(programs.size()));
    for (int r = 0; r < static_cast<int>(programs.size()); ++r) {
      const engines::StoredProgram& p = programs[static_cast<size_t>(r)];
      const auto number = [](qlonglong v) {
        auto* item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, v);
        return item;
      };
      const auto text = [](const std::string& v) { return new QTableWidgetItem(QString::fromLatin1(v)); };
      table_->setItem(r, 0, text(p.name));
      table_->setItem(r, 1, number(p.codeSize));
      table_->setItem(r, 2, text(p.material));
      table_->setItem(r, 3, text(p.toolData ? engines::ThousandthsText(p.thickness) : std::string()));
      table_->setItem(r, 4, text(p.toolData ? engines::ThousandthsText(p.sizeX) : std::string()));
      table_->setItem(r, 5, text(p.toolData ? engines::ThousandthsText(p.sizeY) : std::string()));
      table_->setItem(r, 6, p.toolData ? number(p.tools) : text({}));
    }
    table_->setSortingEnabled(true);
    statusBar()->showMessage(QStringLiteral("%1 part programs").arg(programs.size()));
  }

  std::string Current() const {
    const int row = table_->currentRow();
    return row < 0 || !table_->item(row, 0) ? std::string() : table_->item(row, 0)->text().toStdString();
  }

  void Problem(const std::string& text) { gui::ShowProblem(kProgram, text, true); }

  void CopyOrRename(bool rename) {
    const std::string name = Current();
    if (name.empty()) return;
    bool ok = false;
    const QString to = QInputDialog::getText(this, rename ? QStringLiteral("Rename") : QStringLiteral("Copy"),
                                             QStringLiteral("New name of %1:").arg(QString::fromStdString(name)),
                                             QLineEdit::Normal, QString::fromStdString(name), &ok);
    if (!ok) return;
    std::string error;
    const std::string target = to.trimmed().toUpper().toStdString();
    if (!(rename ? store_.Rename(name, target, error) : store_.Copy(name, target, error))) Problem(error);
    Refresh();
  }

  void Delete() {
    const std::string name = Current();
    if (name.empty()) return;
    if (QMessageBox::question(this, QString::fromLatin1(kProgram),
                              QStringLiteral("Delete the part program %1 (both its files)?").arg(QString::fromStdString(name)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
    std::string error;
    if (!store_.Delete(name, error)) Problem(error);
    Refresh();
  }

  void Draw() {
    const std::string name = Current();
    if (name.empty()) return;
    const QString simulator = QCoreApplication::applicationDirPath() + QStringLiteral("/GcodeSim");
    if (!QFileInfo(simulator).isExecutable()) return Problem("GcodeSim is not installed.");
    const bool laser = config::Extensions().code == "LCD";
    if (!QProcess::startDetached(simulator, {QString::fromLatin1(store_.CodePath(name)), QStringLiteral("0"),
                                             laser ? QStringLiteral("1") : QStringLiteral("0")}))
      Problem("GcodeSim cannot be started.");
  }

  engines::PartProgramStore store_;
  QTableWidget* table_;
};

}  // namespace

int main(int argc, char** argv) {
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(
          "usage: NSTSTORE [--list | --help]\n"
          "The part programs of the input folder and of the folders right inside it: each is its\n"
          "code file and its tool data file (GCD/GMT, or LCD/LMT for a laser machine), listed with\n"
          "the code file's size and the material, thickness, part size and tool count of the tool\n"
          "data header. Copy and Rename take both files and refuse a name the file name rule\n"
          "refuses or one already taken; Delete asks first and removes both; Draw (or a double\n"
          "click) shows the program in GcodeSim.\n"
          "  --list   print the part programs as text and end\n"
          "  --help   print this text and end\n"
          "The installation is the one TALMIRO_HOME names. Exit status 0; 2 for a bad argument;\n"
          "3 when the installation cannot be opened.\n",
          stdout);
      return gui::kShown;
    }
    if (a == "--list") {
      list = true;
      continue;
    }
    if (!a.empty()) return gui::UsageError(kProgram, "unknown argument \"" + std::string(a) + "\"", "NSTSTORE [--list | --help]");
  }
  if (list) {
    const auto context = engines::EngineContext::Open(kProgram);
    if (!context) return gui::kFailed;
    std::fputs(engines::PartProgramStore::ListText(engines::PartProgramStore().List()).c_str(), stdout);
    return gui::kShown;
  }
  gui::ProgramStart start;
  if (!gui::StartProgram(kProgram, argc, argv, gui::ProgramArguments(), start)) return gui::kFailed;
  StoreWindow window;
  window.show();
  return start.app->exec() == 0 ? gui::kShown : gui::kFailed;
}
