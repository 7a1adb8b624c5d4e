// The System Utility as an operator reads it: the folders in a wide table (names and host
// paths whole, one line each), the findings below, the actions in a row and Close at the right.
#include <QBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

#include "shell/qt/dialog_layouts.h"
#include "shell/qt/dialog_window.h"
#include "standins/system_utility.h"

namespace talmiro::qt {

void LayOutSystemUtility(DialogWindow& window) {
  using Dialog = suite::SystemUtilityDialog;
  auto* main = new QVBoxLayout(&window);
  main->addWidget(window.WidgetFor(1000));
  if (auto* table = qobject_cast<QTableWidget*>(window.WidgetFor(Dialog::kFolders))) {
    table->setWordWrap(false);
    table->setMinimumSize(960, 300);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    main->addWidget(table, 2);
  }
  main->addWidget(window.WidgetFor(1007));
  if (QWidget* findings = window.WidgetFor(Dialog::kFindings)) {
    findings->setMinimumHeight(110);
    main->addWidget(findings, 1);
  }
  auto* buttons = new QHBoxLayout;
  for (int id : {Dialog::kCheck, Dialog::kBackUp, Dialog::kRestore, Dialog::kClearWork}) {
    buttons->addWidget(window.WidgetFor(id));
  }
  buttons->addStretch(1);
  buttons->addWidget(window.WidgetFor(ui::kIdOk));
  main->addLayout(buttons);
}

}  // namespace talmiro::qt
