// The program's icon, drawn: a sheet with nested parts.
#pragma once

#include <QIcon>

namespace talmiro::qt {

QIcon ProgramIcon();

}  // namespace talmiro::qt
