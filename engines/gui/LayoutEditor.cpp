// The layout editor: the run's patterns edited by hand, handed back through LAYOUT.DAT.
#include "gui/common/layout_editor.h"

int main(int argc, char** argv) { return talmiro::gui::RunLayoutEditor(argc, argv); }
