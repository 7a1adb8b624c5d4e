/*
 * Turns the table's commands into shared actions: the constructor makes one per distinct id, and
 * the menu bar and toolbar builders then place those same actions, so a state set by UpdateAll
 * shows in each place at once. A triggered action goes through Trigger, which runs the command in
 * the table, applies the update rules again and then calls the owner's hook. Popup menus stand
 * apart from this: FillPopupMenu makes fresh actions that run nothing and only record the picked
 * id.
 */
#include "shell/qt/command_menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

#include "shell/qt/qt_text.h"

namespace talmiro::qt {
namespace {

// What the style offers when the icon theme has nothing under the name.
QStyle::StandardPixmap StandardPixmapFor(const std::string& name) {
  static const std::map<std::string, QStyle::StandardPixmap> kFallbacks = {
      {"document-new", QStyle::SP_FileIcon},          {"document-open", QStyle::SP_DialogOpenButton},
      {"document-save", QStyle::SP_DialogSaveButton}, {"edit-delete", QStyle::SP_TrashIcon},
      {"edit-undo", QStyle::SP_ArrowBack},            {"edit-redo", QStyle::SP_ArrowForward},
      {"help-about", QStyle::SP_MessageBoxInformation}, {"application-exit", QStyle::SP_DialogCloseButton},
      {"edit-clear", QStyle::SP_DialogResetButton},   {"media-playback-start", QStyle::SP_MediaPlay},
      {"document-print", QStyle::SP_FileDialogDetailedView},
  };
  auto it = kFallbacks.find(name);
  // SP_CustomBase serves as the "no fallback" answer; CommandIcon tests for it before it asks the
  // style for a pixmap.
  return it != kFallbacks.end() ? it->second : QStyle::SP_CustomBase;
}

// The last resort of CommandIcon: a 22 by 22 tile with the first character in upper case, or "?"
// when the text is empty.
QIcon LetterIcon(const QString& text) {
  QPixmap pixmap(22, 22);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(80, 120, 170));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(1, 1, 20, 20), 4, 4);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(13);
  painter.setFont(font);
  const QString letter = text.isEmpty() ? QStringLiteral("?") : text.left(1).toUpper();
  painter.drawText(pixmap.rect(), Qt::AlignCenter, letter);
  return QIcon(pixmap);
}

// The hint's status text and its tool tip ("status\ntip" as the framework keeps them).
std::pair<QString, QString> HintParts(const ui::Command& command) {
  const QString hint = ToQt(command.hint);
  const qsizetype newline = hint.indexOf(QLatin1Char('\n'));
  // Without a newline the whole hint serves as both parts. A hint that ends in its newline gives
  // an empty tip, which the constructor replaces.
  if (newline < 0) return {hint, hint};
  return {hint.left(newline), hint.mid(newline + 1)};
}

}  // namespace

QIcon CommandIcon(const ui::Command& command) {
  const QString name = ToQt(command.icon);
  if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  // Themes such as Adwaita carry many actions only in their symbolic form.
  const QString symbolic = name + QStringLiteral("-symbolic");
  // The plain name is tested here because the symbolic one is never empty: with no icon name it
  // would be "-symbolic".
  if (!name.isEmpty() && QIcon::hasThemeIcon(symbolic)) return QIcon::fromTheme(symbolic);
  const QStyle::StandardPixmap standard = StandardPixmapFor(command.icon);
  if (standard != QStyle::SP_CustomBase) return QApplication::style()->standardIcon(standard);
  // The mnemonic marks go first, since LetterIcon takes the first character, which for "&Print"
  // would be the ampersand.
  return LetterIcon(ToQt(ui::StripAmpersands(command.text)));
}

QString MenuTextOf(const ui::Command& command) {
  const QString text = ToQt(command.text);
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  return tab < 0 ? text : text.left(tab);
}

QList<QKeySequence> ShortcutsOf(const ui::Command& command) {
  QList<QKeySequence> out;
  for (const QString& part : ToQt(command.keys).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    QString key = part.trimmed();
    // Only a part that is "Del" as a whole, in any case, is respelled; "Ctrl+Del" goes to the
    // parser as written.
    if (key.compare(QLatin1String("Del"), Qt::CaseInsensitive) == 0) key = QStringLiteral("Delete");
    const QKeySequence sequence(key);
    if (!sequence.isEmpty()) out << sequence;
  }
  return out;
}

// This object and its actions are children of the window and go with it, while the table is held
// by reference and must outlive both. The commands are read once, so one added to the table later
// gets no action.
CommandMenus::CommandMenus(ui::CommandTable& table, QWidget& window) : QObject(&window), table_(table), window_(window) {
  for (const ui::Command& command : table.commands()) {
    // The first command with an id wins. A second action would take its place in the map while the
    // first stayed on the window, out of reach of UpdateAll.
    if (actions_.count(command.id)) continue;
    // The text keeps its "\tCtrl+P": the menu shows the part after the tab as the keys.
    auto* action = new QAction(ToQt(command.text), &window);
    const QList<QKeySequence> keys = ShortcutsOf(command);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    const auto [status, tip] = HintParts(command);
    action->setStatusTip(status);
    // With no tip the menu text stands in, without keys and ampersands: "&Print\tCtrl+P" gives
    // "Print".
    action->setToolTip(tip.isEmpty() ? QString(MenuTextOf(command)).remove(QLatin1Char('&')) : tip);
    if (command.toolbar) action->setIcon(CommandIcon(command));
    action->setCheckable(static_cast<bool>(command.checked));
    // Update finds its command again through this id.
    action->setData(command.id);
    const int id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    window.addAction(action);
    actions_[id] = action;
  }
  // The framework updates the toolbar while the program is idle; this does it at a calm pace.
  connect(&idle_, &QTimer::timeout, this, &CommandMenus::UpdateAll);
  idle_.start(250);
  UpdateAll();
}

QAction* CommandMenus::ActionFor(int id) const {
  auto it = actions_.find(id);
  return it != actions_.end() ? it->second : nullptr;
}

void CommandMenus::Update(QAction& action) {
  const int id = action.data().toInt();
  ui::Command* command = table_.Find(id);
  // A command no longer in the table leaves its action as it was.
  if (!command) return;
  action.setEnabled(table_.IsEnabled(id));
  // Qt flips a checkable action by itself when it is triggered; this puts the mark back to what
  // the rule says. setChecked does not raise triggered, so no command runs from here.
  if (command->checked) action.setChecked(command->checked());
}

void CommandMenus::UpdateAll() {
  for (auto& [id, action] : actions_) Update(*action);
}

void CommandMenus::Trigger(int id) {
  // The rule is asked again: a key may come while the state has changed since the last update.
  table_.Run(id);
  UpdateAll();
  if (afterCommand) afterCommand();
}

void CommandMenus::AddEntries(QMenu& menu, const std::vector<ui::MenuEntry>& entries) {
  for (const ui::MenuEntry& entry : entries) {
    if (entry.separator()) {
      menu.addSeparator();
    } else if (!entry.children.empty()) {
      QMenu* sub = menu.addMenu(ToQt(entry.text));
      AddEntries(*sub, entry.children);
      connect(sub, &QMenu::aboutToShow, this, &CommandMenus::UpdateAll);
    } else if (QAction* action = ActionFor(entry.commandId)) {
      // An entry whose id has no action is left out of the menu without notice.
      menu.addAction(action);
    }
  }
}

void CommandMenus::BuildMenuBar(QMenuBar& bar) {
  for (const ui::MenuEntry& top : table_.menuBar) {
    QMenu* menu = bar.addMenu(ToQt(top.text));
    AddEntries(*menu, top.children);
    connect(menu, &QMenu::aboutToShow, this, &CommandMenus::UpdateAll);
  }
}

void CommandMenus::BuildToolBar(QToolBar& bar) {
  for (int id : table_.toolbar) {
    if (id == 0) {
      bar.addSeparator();
    } else if (QAction* action = ActionFor(id)) {
      // The constructor gave icons only to commands with the toolbar flag; one that is merely
      // listed in the toolbar gets its icon here.
      if (action->icon().isNull()) {
        if (ui::Command* c = table_.Find(id)) action->setIcon(CommandIcon(*c));
      }
      bar.addAction(action);
    }
  }
}

// `chosen` is captured by reference, through submenus too, so it must live as long as the menu can
// be triggered. It is written only on a pick: the caller sets it beforehand to the value that
// means "nothing picked".
void FillPopupMenu(QMenu& menu, const std::vector<ui::MenuEntry>& entries, ui::CommandTable* commands,
                   const std::function<bool(int)>& enabled, int& chosen) {
  for (const ui::MenuEntry& entry : entries) {
    if (entry.separator()) {
      menu.addSeparator();
      continue;
    }
    if (!entry.children.empty()) {
      FillPopupMenu(*menu.addMenu(ToQt(entry.text)), entry.children, commands, enabled, chosen);
      continue;
    }
    const ui::Command* command = commands ? commands->Find(entry.commandId) : nullptr;
    QString text = command ? MenuTextOf(*command) : ToQt(entry.text);
    // An entry with no text of either kind shows its id, so it can still be seen and picked.
    if (text.isEmpty()) text = QString::number(entry.commandId);
    QAction* action = menu.addAction(text);
    // An empty `enabled` function leaves each entry enabled.
    action->setEnabled(!enabled || enabled(entry.commandId));
    const int id = entry.commandId;
    QObject::connect(action, &QAction::triggered, &menu, [&chosen, id] { chosen = id; });
  }
}

}  // namespace talmiro::qt
