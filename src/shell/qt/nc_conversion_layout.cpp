// The NC file conversion as an operator works in it: the machine and the output folder each in a
// row with the button that changes it, the list of files wide enough for long paths (it scrolls
// sideways beyond that), the list's buttons below it and Close at the right.
#include <QBoxLayout>
#include <QGridLayout>
#include <QListWidget>

#include "exchange/nc_conversion_dialog.h"
#include "shell/qt/dialog_layouts.h"
#include "shell/qt/dialog_window.h"

namespace talmiro::qt {

void LayOutNcConversion(DialogWindow& window) {
  using Dialog = exchange::NcConversionDialog;
  auto* main = new QVBoxLayout(&window);
  auto* rows = new QGridLayout;
  rows->addWidget(window.WidgetFor(Dialog::kIdMachineLabel), 0, 0);
  rows->addWidget(window.WidgetFor(Dialog::kIdMachineName), 0, 1);
  rows->addWidget(window.WidgetFor(Dialog::kIdMachine), 0, 2);
  rows->addWidget(window.WidgetFor(Dialog::kIdOutputLabel), 1, 0);
  rows->addWidget(window.WidgetFor(Dialog::kIdOutputFolder), 1, 1);
  rows->addWidget(window.WidgetFor(Dialog::kIdOutput), 1, 2);
  rows->setColumnStretch(1, 1);
  main->addLayout(rows);
  main->addWidget(window.WidgetFor(Dialog::kIdFilesLabel));
  if (auto* files = qobject_cast<QListWidget*>(window.WidgetFor(Dialog::kIdFiles))) {
    files->setMinimumSize(560, 260);
    files->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main->addWidget(files, 1);
  }
  auto* buttons = new QHBoxLayout;
  for (int id : {Dialog::kIdFileSelect, Dialog::kIdClear, Dialog::kIdConvert}) buttons->addWidget(window.WidgetFor(id));
  buttons->addStretch(1);
  buttons->addWidget(window.WidgetFor(ui::kIdOk));
  main->addLayout(buttons);
}

}  // namespace talmiro::qt
