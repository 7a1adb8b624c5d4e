// Hand-made layouts for the dialogs that an operator works in for long, where the generic form
// is not good enough. Each places the DialogWindow's widgets (or its own) and keeps the model's
// behaviour untouched.
#pragma once

namespace talmiro::qt {

class DialogWindow;

// Lays out the window when its dialog has a hand-made layout; false for the generic form.
bool ApplyHandMadeLayout(DialogWindow& window);

// The hand-made layouts.
void LayOutChoosePattern(DialogWindow& window);
void LayOutSystemUtility(DialogWindow& window);

}  // namespace talmiro::qt
