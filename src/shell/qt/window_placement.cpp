/*
 * Translates between a Qt window and the stored placement record. The normal rectangle is kept
 * even for a maximized or minimized window, so it can return to its former size.
 */
#include "shell/qt/window_placement.h"

namespace talmiro::qt {

app::WindowPlacement PlacementOf(const QWidget& window) {
  app::WindowPlacement p;
  const QRect normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
  p.showCmd = window.isMinimized() ? kShowMinimized : window.isMaximized() ? kShowMaximized : kShowNormal;
  p.flags = window.isMinimized() && window.windowState().testFlag(Qt::WindowMaximized) ? kRestoreToMaximized : 0;
  p.minX = p.minY = p.maxX = p.maxY = -1;
  p.left = normal.left();
  p.top = normal.top();
  // The right edge is exclusive, unlike QRect::right(): left 100 and width 1024 give 1124, from
  // which ApplyPlacement gets 1024 back.
  p.right = normal.left() + normal.width();
  p.bottom = normal.top() + normal.height();
  return p;
}

unsigned ApplyPlacement(QWidget& window, const std::string& stored) {
  const std::optional<app::WindowPlacement> p = app::WindowPlacement::Parse(stored);
  if (!p) return kShowNormal;
  const int width = p->right - p->left;
  const int height = p->bottom - p->top;
  // An empty or inverted rectangle is skipped, but the show state below still counts.
  if (width > 0 && height > 0) window.setGeometry(p->left, p->top, width, height);
  if (p->showCmd == kShowMaximized) return kShowMaximized;
  if (p->showCmd == kShowMinimized && (p->flags & kRestoreToMaximized)) return kShowMaximized;
  return kShowNormal;
}

}  // namespace talmiro::qt
