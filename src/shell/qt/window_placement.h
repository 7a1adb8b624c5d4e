// The main window's placement as the profile keeps it ("WindowPos": flags, show state, minimized
// and maximized positions, the normal rectangle) read from and applied to a Qt window.
#pragma once

#include <QWidget>
#include <string>

#include "app/profile.h"

namespace talmiro::qt {

// Show states and the restore-to-maximized flag of a stored placement.
constexpr unsigned kShowNormal = 1;
constexpr unsigned kShowMinimized = 2;
constexpr unsigned kShowMaximized = 3;
constexpr unsigned kRestoreToMaximized = 2;

app::WindowPlacement PlacementOf(const QWidget& window);
// Gives the window the stored rectangle and returns how it is to be shown: a minimized state
// becomes the normal one, or the maximized one when the flags say it restores to maximized.
// Nothing is changed (kShowNormal) unless all ten numbers are present.
unsigned ApplyPlacement(QWidget& window, const std::string& stored);

}  // namespace talmiro::qt
