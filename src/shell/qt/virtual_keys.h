// Qt keys as the platform's virtual key numbers, which the Grid port's key-down event carries.
#pragma once

#include <Qt>

namespace talmiro::qt {

// 0 for a key without a virtual key number of its own.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace talmiro::qt
