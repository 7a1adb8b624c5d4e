// The About box as a desktop program shows it: the program icon beside the product name, its
// version and build date, and the Qt version the program was built with.
#include <QBoxLayout>
#include <QLabel>
#include <QStyle>

#include "shell/qt/dialog_layouts.h"
#include "shell/qt/dialog_window.h"
#include "shell/qt/program_icon.h"

namespace talmiro::qt {

void LayOutAbout(DialogWindow& window) {
  const ui::Dialog& dialog = window.model();

  auto* icon = new QLabel(&window);
  icon->setObjectName(QStringLiteral("aboutIcon"));
  icon->setPixmap(ProgramIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  bool first = true;
  for (const ui::Control& c : dialog.controls()) {
    if (c.kind != ui::ControlKind::kLabel) continue;
    auto* label = static_cast<QLabel*>(window.WidgetFor(c.id));
    if (first) {
      QFont title = label->font();
      title.setBold(true);
      title.setPointSizeF(title.pointSizeF() * 1.4);
      label->setFont(title);
      first = false;
    }
    texts->addWidget(label);
  }
  auto* qt = new QLabel(QStringLiteral("Qt " QT_VERSION_STR), &window);
  qt->setObjectName(QStringLiteral("aboutQtVersion"));
  texts->addWidget(qt);
  texts->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addSpacing(12);
  top->addLayout(texts, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  if (QWidget* ok = window.WidgetFor(ui::kIdOk)) bottom->addWidget(ok);

  auto* main = new QVBoxLayout(&window);
  main->setContentsMargins(18, 18, 18, 12);
  main->addLayout(top);
  main->addSpacing(12);
  main->addLayout(bottom);
  window.setMinimumWidth(340);
  window.setWindowIcon(ProgramIcon());
}

}  // namespace talmiro::qt
