// The pattern drawing of the NS engine family: one sheet pattern of the run with its parts.
#include "gui/common/pattern_drawing.h"

int main(int argc, char** argv) { return talmiro::gui::RunPatternDrawing("NSTPDRAW", argc, argv); }
