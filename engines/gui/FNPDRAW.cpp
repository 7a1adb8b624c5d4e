// The pattern drawing of the FN engine family: one sheet pattern of the run with its parts.
#include "gui/common/pattern_drawing.h"

int main(int argc, char** argv) { return talmiro::gui::RunPatternDrawing("FNPDRAW", argc, argv); }
