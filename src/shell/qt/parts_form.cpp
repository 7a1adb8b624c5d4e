/*
 * Shows the view's form state in Qt controls and passes tab and button input back. Both input
 * handlers call the view first and then SyncForm, which copies the state into the controls; the
 * view triggers the same copy through onFormChanged. There is no Qt layout: each resize recomputes
 * fixed positions from the frame's size.
 */
#include "shell/qt/parts_form.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <algorithm>

#include "shell/qt/grid_view.h"
#include "shell/qt/qt_text.h"

namespace talmiro::qt {

PartsForm::PartsForm(app::CPDEView& view, QWidget* parent) : QWidget(parent), view_(view) {
  setObjectName(QStringLiteral("partsForm"));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("partsTabs"));
  for (const char* text : app::kTabTexts) tabs_->addTab(new QWidget(tabs_), ToQt(text));
  grid_ = new GridView(view.grid(), this);
  grid_->setObjectName(QStringLiteral("partsGrid"));
  // The tab pages stay empty; one grid, a sibling of the tab control, lies above it and serves
  // whichever tab is selected.
  grid_->raise();

  machineButton_ = new QPushButton(QStringLiteral("Machine:"), this);
  machineButton_->setObjectName(QStringLiteral("machineButton"));
  machineLabel_ = new QLabel(this);
  machineLabel_->setObjectName(QStringLiteral("machineLabel"));
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName(QStringLiteral("folderLabel"));
  modeLabel_ = new QLabel(this);
  modeLabel_->setObjectName(QStringLiteral("modeLabel"));
  QFont bold = machineLabel_->font();
  bold.setBold(true);
  machineLabel_->setFont(bold);
  modeLabel_->setFont(bold);
  modeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Connected after the tabs are added, because adding the first one already changes the current
  // index.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (syncing_) return;
    view_.OnTabSelected(index);
    SyncForm();
  });
  connect(machineButton_, &QPushButton::clicked, this, [this] {
    view_.OnMachineButton();
    SyncForm();
  });
  view_.onFormChanged = [this] { SyncForm(); };
  SyncForm();
}

// The view can outlive the form and must not call into a deleted one.
PartsForm::~PartsForm() { view_.onFormChanged = nullptr; }

void PartsForm::SyncForm() {
  // setCurrentIndex emits currentChanged at once; the flag keeps that from reaching the view as a
  // selection by the user.
  syncing_ = true;
  const app::FormState& form = view_.form();
  folderLabel_->setText(ToQt(form.folderLabel));
  folderLabel_->setToolTip(ToQt(form.folderLabel));
  machineLabel_->setText(ToQt(form.machineLabel));
  modeLabel_->setText(ToQt(form.modeLabel));
  if (tabs_->currentIndex() != form.tab) tabs_->setCurrentIndex(form.tab);
  machineButton_->setEnabled(form.machineButtonEnabled);
  syncing_ = false;
}

void PartsForm::LayOut(int w, int h) {
  // The labels above the tabs.
  machineButton_->setGeometry(4, 5, 84, 26);
  machineLabel_->setGeometry(94, 8, 180, 20);
  // With w = 1024 the folder label spans 280 to 652 and the mode label 662 to 1014. In a narrow
  // window the max keeps the widths from going negative.
  folderLabel_->setGeometry(280, 8, std::max(0, w / 2 - 140), 20);
  modeLabel_->setGeometry(w / 2 + 150, 8, std::max(0, w / 2 - 160), 20);
  // The tab control behind the grid, the grid on its page, as the main frame places them; the
  // heights never leave the form (Qt's bars are not the framework's).
  const int formHeight = height();
  tabs_->setGeometry(-2, 36, w - 1, std::min(h - 86, formHeight - 36 + 2));
  // With h = 600 and a form height of 540 the grid gets min(483, 474) = 474 and ends at 534, 6
  // above the form's edge.
  grid_->setGeometry(4, 60, w - 11, std::min(h - 117, formHeight - 60 - 6));
}

void PartsForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The main window's client area: the window without its menu bar.
  QWidget* frame = window();
  int menuHeight = 0;
  if (auto* main = qobject_cast<QMainWindow*>(frame); main && main->menuWidget() && main->menuWidget()->isVisible()) {
    menuHeight = main->menuWidget()->height();
  }
  LayOut(frame->width(), frame->height() - menuHeight);
}

}  // namespace talmiro::qt
