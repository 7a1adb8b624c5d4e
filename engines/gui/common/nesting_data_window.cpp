/*
 * Lists the nesting jobs in a sortable table, from which one can be opened in a dialog or deleted
 * with its files. Refresh fills jobs_ and the rows together and stores in each cell the job's
 * index, by which CurrentJob finds the job again after sorting. The dialog reads all patterns and
 * files while it is constructed; afterwards its list row is the index into shown_, and Show only
 * switches between picture and text. RunNestingDataManager chooses between help, text listing and
 * window.
 */
#include "gui/common/nesting_data_window.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cstdio>

#include "common/engine_context.h"
#include "common/record_table.h"
#include "common/schedule_program.h"
#include "gui/common/gui_program.h"
#include "shell/qt/picture_view.h"

namespace talmiro::gui {
namespace {

constexpr const char* kHelp =
    "The nesting data of the schedule folder (schedule line files, .LIN) and of the batch folder\n"
    "(nesting result files .RES, batch error files .BER, schedule files .SCH), by job: a job is a\n"
    "schedule or batch entry name with all its files, listed with the date of its latest file,\n"
    "the machine its pattern programs name, its patterns and sheets. Open (or a double click)\n"
    "shows each pattern's sheet with its parts, drawn from the pattern's NC program, and the\n"
    "content of each file; Delete asks first and removes every file of the job, and nothing\n"
    "else (the pattern NC programs stay). A file that cannot be read or deleted is named.\n"
    "  --list   print the jobs as text and end\n"
    "  --help   print this text and end\n"
    "With any other argument NSTSCHED is the last step of a nesting run.\n"
    "The installation is the one TALMIRO_HOME names. Exit status 0; 2 for a bad argument;\n"
    "3 when the installation cannot be opened.\n";

QString Latin1(const std::string& text) { return QString::fromLatin1(text); }

// The part after the last backslash or colon: "C:\NEST\A.RES" and "C:A.RES" both give "A.RES". A
// path with neither is returned whole.
QString FileName(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return Latin1(cut == std::string::npos ? path : path.substr(cut + 1));
}

}  // namespace

// What one list row shows: `picture` when isPicture is set, otherwise `text`, with `status` below
// in both cases.
struct NestingJobDialog::Entry {
  bool isPicture = false;
  drawing::Picture picture;
  QString text;
  QString status;
};

// Adds the patterns first and the files after them, each to entries_ and shown_ in the same step,
// so that row and index agree. Something that cannot be read still gets its row, with the reason
// as its text.
NestingJobDialog::NestingJobDialog(const engines::NestingJob& job, QWidget* parent)
    : QDialog(parent),
      entries_(new QListWidget(this)),
      pane_(new QStackedWidget(this)),
      picture_(new qt::PictureView(pane_)),
      text_(new QPlainTextEdit(pane_)),
      status_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Nesting Data - %1").arg(Latin1(job.name)));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  pane_->addWidget(picture_);
  pane_->addWidget(text_);

  for (const engines::JobPattern& p : job.patterns) {
    Entry entry;
    std::string error;
    entry.isPicture = engines::JobPatternPicture(p, parts_, entry.picture, error);
    if (entry.isPicture) {
      // The first arg() call fills %1 to %5, the later ones %6, %7 and %8 in turn; the sign after
      // %7 is a plain percent sign. A usage of 87.46 is shown as 87.5%.
      entry.status = QStringLiteral("%1  %2 x %3  %4 %5  sheets %6  usage %7%  %8 pieces")
                         .arg(Latin1(p.name), Latin1(engines::ThousandthsText(p.sizeX)),
                              Latin1(engines::ThousandthsText(p.sizeY)), Latin1(p.material),
                              Latin1(engines::ThousandthsText(p.thickness)))
                         .arg(p.sheets)
                         .arg(p.usage, 0, 'f', 1)
                         .arg(entry.picture.pieces.size());
      if (!entry.picture.warnings.empty())
        entry.status += QStringLiteral("  (%1 warnings)").arg(entry.picture.warnings.size());
    } else {
      // Without its program the pattern is what its schedule file says, when it has one.
      std::string text;
      std::string schError;
      if (!p.schedule.empty() && engines::JobFileText({p.schedule, "SCH"}, text, schError)) {
        entry.text = Latin1(error + "\n\n" + text);
      } else {
        // schError stays empty when the pattern names no schedule file, and then the picture's
        // error stands alone. When the schedule file fails as well, both reasons are shown.
        entry.text = Latin1(error + (schError.empty() ? std::string() : "\n" + schError));
      }
      entry.status = Latin1(p.name);
    }
    entries_->addItem(QStringLiteral("Pattern %1").arg(Latin1(p.name)));
    shown_.push_back(std::move(entry));
  }
  for (const engines::JobFile& f : job.files) {
    Entry entry;
    std::string text;
    std::string error;
    entry.text = Latin1(engines::JobFileText(f, text, error) ? text : error);
    entry.status = Latin1(f.path) + QStringLiteral("  %1 bytes").arg(f.size);
    entries_->addItem(FileName(f.path));
    shown_.push_back(std::move(entry));
  }

  auto* split = new QSplitter(this);
  split->addWidget(entries_);
  split->addWidget(pane_);
  split->setStretchFactor(1, 1);
  split->setSizes({200, 800});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addWidget(status_);
  // Connected only after shown_ is complete: Show hands the view pointers into that vector, and a
  // later push_back could move the pictures away from under them.
  connect(entries_, &QListWidget::currentRowChanged, this, &NestingJobDialog::Show);
  resize(1100, 700);
  // Choosing the first row runs Show through the connection above. A job with neither patterns nor
  // files leaves the pane as it is.
  if (!shown_.empty()) entries_->setCurrentRow(0);
}

// Members such as shown_ are destroyed before the QWidget base class deletes the child widgets, so
// the view would otherwise outlive its pictures. Deleting pane_ takes picture_ and text_ with it
// and removes it from its parent, so it is not deleted a second time.
NestingJobDialog::~NestingJobDialog() {
  // The view goes before the pictures it shows.
  delete pane_;
}

void NestingJobDialog::Show(int row) {
  // The row is -1 when the list has no current entry.
  if (row < 0 || static_cast<size_t>(row) >= shown_.size()) return;
  const Entry& entry = shown_[static_cast<size_t>(row)];
  if (entry.isPicture) {
    // The view receives the address of the picture inside shown_, so shown_ must not be changed
    // while the dialog lives.
    picture_->SetPicture(&entry.picture);
    pane_->setCurrentWidget(picture_);
  } else {
    text_->setPlainText(entry.text);
    pane_->setCurrentWidget(text_);
  }
  status_->setText(entry.status);
}

QString NestingJobDialog::shownText() const {
  return pane_->currentWidget() == text_ ? text_->toPlainText() : QString();
}

const drawing::Picture* NestingJobDialog::shownPicture() const {
  const int row = entries_->currentRow();
  // Without entries picture_ is still the current page, as the first one added to the stack,
  // though it has no picture; the row check covers that case.
  if (pane_->currentWidget() != picture_ || row < 0) return nullptr;
  return &shown_[static_cast<size_t>(row)].picture;
}

NestingDataWindow::NestingDataWindow(std::string program)
    : program_(std::move(program)), table_(new QTableWidget(this)), status_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Nesting Data Manager"));
  table_->setColumnCount(7);
  table_->setHorizontalHeaderLabels({QStringLiteral("Job"), QStringLiteral("Date"), QStringLiteral("Machine"),
                                     QStringLiteral("Patterns"), QStringLiteral("Sheets"), QStringLiteral("Files"),
                                     QStringLiteral("Problems")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSortingEnabled(true);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  setCentralWidget(table_);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QToolBar* bar = addToolBar(QStringLiteral("Jobs"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* open = file->addAction(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("&Open"));
  open->setShortcut(QKeySequence::Open);
  // The lambda drops the `checked` flag that triggered passes on, as Open takes a dialog pointer
  // instead. The double click further down is wrapped for the same reason, its signal carrying row
  // and column.
  connect(open, &QAction::triggered, this, [this] { Open(); });
  QAction* remove = file->addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), QStringLiteral("&Delete..."));
  remove->setShortcut(QKeySequence::Delete);
  connect(remove, &QAction::triggered, this, &NestingDataWindow::Delete);
  QAction* refresh = file->addAction(QIcon::fromTheme(QStringLiteral("view-refresh")), QStringLiteral("&Refresh"));
  refresh->setShortcut(QKeySequence::Refresh);
  connect(refresh, &QAction::triggered, this, &NestingDataWindow::Refresh);
  file->addSeparator();
  QAction* close = file->addAction(QStringLiteral("&Close"));
  close->setShortcut(QKeySequence::Close);
  connect(close, &QAction::triggered, this, &QWidget::close);
  bar->addAction(open);
  bar->addAction(remove);
  bar->addSeparator();
  bar->addAction(refresh);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { Open(); });
  statusBar()->addWidget(status_, 1);
  resize(1000, 520);
  Refresh();
}

// Reads the jobs again and rebuilds the rows. Pointers from CurrentJob and the indexes in the old
// cells refer to the previous jobs_, so none of them may be used after this call.
void NestingDataWindow::Refresh() {
  jobs_ = engines::ListNestingJobs();
  // With sorting on, setting a cell in the sorted column can move the row at once, and the
  // remaining cells for r would land in another job's row. Switching it back on at the end sorts
  // the finished table.
  table_->setSortingEnabled(false);
  table_->clearContents();
  table_->setRowCount(static_cast<int>(jobs_.size()));
  int problems = 0;
  for (int r = 0; r < static_cast<int>(jobs_.size()); ++r) {
    const engines::NestingJob& job = jobs_[static_cast<size_t>(r)];
    // The cell carries the job's index in jobs_, which stays right when sorting moves the row.
    const auto text = [&](const QString& v) {
      auto* item = new QTableWidgetItem(v);
      item->setData(Qt::UserRole, r);
      return item;
    };
    // The value is stored as a number, not as text, so that the column sorts 9 before 10; as text
    // "10" would come first.
    const auto number = [&](qlonglong v) {
      QTableWidgetItem* item = text({});
      item->setData(Qt::DisplayRole, v);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      return item;
    };
    QStringList files;
    for (const engines::JobFile& f : job.files) files << FileName(f.path);
    table_->setItem(r, 0, text(Latin1(job.name)));
    table_->setItem(r, 1, text(Latin1(job.Date())));
    table_->setItem(r, 2, text(Latin1(job.machine)));
    table_->setItem(r, 3, number(static_cast<qlonglong>(job.patterns.size())));
    table_->setItem(r, 4, number(job.Sheets()));
    table_->setItem(r, 5, text(files.join(QStringLiteral(", "))));
    QStringList said;
    for (const std::string& p : job.problems) said << Latin1(p);
    // The cell joins the problems on one line, the tooltip gives each its own line.
    QTableWidgetItem* problem = text(said.join(QStringLiteral("; ")));
    problem->setToolTip(said.join(QLatin1Char('\n')));
    problem->setForeground(QColor(0xb8, 0x32, 0x32));
    table_->setItem(r, 6, problem);
    // Counts jobs, not problems: a job with three unreadable files adds one.
    if (!job.problems.empty()) ++problems;
  }
  table_->setSortingEnabled(true);
  table_->resizeColumnsToContents();
  QString status = jobs_.size() == 1 ? QStringLiteral("1 job") : QStringLiteral("%1 jobs").arg(jobs_.size());
  if (problems > 0) status += QStringLiteral(", %1 with a file that cannot be read").arg(problems);
  status_->setText(status);
}

// The row on the screen is not the index into jobs_: the job at index 4 may be sorted into row 0,
// and its cell still holds 4. The pointer returned points into jobs_ and is valid until the next
// Refresh.
const engines::NestingJob* NestingDataWindow::CurrentJob() const {
  const int row = table_->currentRow();
  const QTableWidgetItem* item = row < 0 ? nullptr : table_->item(row, 0);
  if (!item) return nullptr;
  const int index = item->data(Qt::UserRole).toInt();
  return index >= 0 && static_cast<size_t>(index) < jobs_.size() ? &jobs_[static_cast<size_t>(index)] : nullptr;
}

// Without `dialog` this blocks until the dialog is closed, then destroys it. With it the dialog is
// shown without blocking and the caller owns it; as it is also a child of this window, the caller
// must destroy it before the window goes.
void NestingDataWindow::Open(std::unique_ptr<NestingJobDialog>* dialog) {
  const engines::NestingJob* job = CurrentJob();
  if (!job) return;
  auto opened = std::make_unique<NestingJobDialog>(*job, this);
  if (dialog) {
    opened->show();
    *dialog = std::move(opened);
    return;
  }
  opened->exec();
}

void NestingDataWindow::Delete() {
  const engines::NestingJob* job = CurrentJob();
  if (!job) return;
  const std::string question = engines::DeleteJobQuestion(*job);
  // A confirm_ that has been set answers in place of the box. In the box No is the default button,
  // so pressing Enter deletes nothing.
  const bool yes = confirm_ ? confirm_(question)
                            : QMessageBox::question(this, windowTitle(), Latin1(question), QMessageBox::Yes | QMessageBox::No,
                                                    QMessageBox::No) == QMessageBox::Yes;
  if (!yes) return;
  std::vector<std::string> failures;
  // A failure may concern only some of the files. They are named, and the table is read again in
  // either case, so that it shows what is left.
  if (!engines::DeleteJob(*job, failures)) {
    std::string text = "These files of " + job->name + " cannot be deleted:";
    for (const std::string& f : failures) text += "\n" + f;
    ShowProblem(text);
  }
  // Comes last because `job` points into jobs_, which Refresh replaces.
  Refresh();
}

void NestingDataWindow::ShowProblem(const std::string& text) {
  if (sink_) return sink_(text);
  gui::ShowProblem(program_, text, true);
}

// Help and the listing are answered before StartProgram, so neither opens a window. A single
// argument that is neither of them leads to the window.
int RunNestingDataManager(int argc, char** argv) {
  constexpr const char* kProgram = "NSTSCHED";
  constexpr const char* kUsageLine = "NSTSCHED \"\" | --list | --help";
  const std::string_view first = argc >= 2 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::printf("usage: %s\n%s", kUsageLine, kHelp);
    return kShown;
  }
  // Checked after help, so "--help" with further arguments still prints the text, while "--list"
  // with another argument is a usage error.
  if (argc > 2) return UsageError(kProgram, "one argument is expected", kUsageLine);
  if (first == "--list") return engines::PrintNestingData(kProgram) == 0 ? kShown : kFailed;
  ProgramStart start;
  if (!StartProgram(kProgram, argc, argv, ProgramArguments(), start)) return kFailed;
  NestingDataWindow window(kProgram);
  window.show();
  return start.app->exec() == 0 ? kShown : kFailed;
}

}  // namespace talmiro::gui
