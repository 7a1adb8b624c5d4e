// The icon of a message box: the request's own, else by its kind and its text.
#include <gtest/gtest.h>

#include "ui/ui.h"

namespace talmiro::ui {
namespace {

// With a choice of buttons the icon is a question mark. With OK alone the wording decides: "error"
// and "not found" texts expect the error icon, limits and input hints a warning, and a plain
// notice information.
TEST(MessageIcon, ByKindAndText) {
  struct Case {
    const char* text;
    Buttons buttons;
    // An icon set by the caller wins over both rules: "Are you sure?" with Yes and No would be a
    // question, but its own warning is shown.
    Icon own;
    Icon shown;
  };
  const Case cases[] = {
      {"Clear All Data ? ", Buttons::kYesNo, Icon::kNone, Icon::kQuestion},
      {"Save changes?", Buttons::kYesNoCancel, Icon::kNone, Icon::kQuestion},
      {"Continue?", Buttons::kOkCancel, Icon::kNone, Icon::kQuestion},
      {",MRP version 5 file read error \nparts name ", Buttons::kOk, Icon::kNone, Icon::kError},
      {"Internal Error\nDosNesting", Buttons::kOk, Icon::kNone, Icon::kError},
      {"File not found ! \nC:\\A", Buttons::kOk, Icon::kNone, Icon::kError},
      {"Parts Entry Full !", Buttons::kOk, Icon::kNone, Icon::kWarning},
      {"Quantity (Number only)", Buttons::kOk, Icon::kNone, Icon::kWarning},
      {"At least one pattern has to be selected", Buttons::kOk, Icon::kNone, Icon::kWarning},
      {"NEST0001.NC written", Buttons::kOk, Icon::kNone, Icon::kInformation},
      {"Anything", Buttons::kOk, Icon::kError, Icon::kError},
      {"Are you sure?", Buttons::kYesNo, Icon::kWarning, Icon::kWarning},
  };
  for (const Case& c : cases) {
    MessageRequest request;
    request.text = c.text;
    request.buttons = c.buttons;
    request.icon = c.own;
    // The text is printed on failure because all cases share this one line.
    EXPECT_EQ(IconOf(request), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace talmiro::ui
