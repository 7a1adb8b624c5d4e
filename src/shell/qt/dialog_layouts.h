// Hand-made layouts for the dialogs where the generic form is not good enough: those an operator
// works in for long, and the About box. Each places the DialogWindow's widgets (or its own) and keeps the model's
// behaviour untouched.
#pragma once

namespace talmiro::qt {

class DialogWindow;

// Lays out the window when its dialog has a hand-made layout; false for the generic form.
bool ApplyHandMadeLayout(DialogWindow& window);

// The About box is dialog 100.
constexpr int kAboutDialogResource = 100;

// The hand-made layouts.
void LayOutChoosePattern(DialogWindow& window);
void LayOutAbout(DialogWindow& window);
void LayOutSystemUtility(DialogWindow& window);
void LayOutNcConversion(DialogWindow& window);
void LayOutQdbLoad(DialogWindow& window);

}  // namespace talmiro::qt
