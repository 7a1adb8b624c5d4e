// The part program viewer: a part's hits or laser contours in program order, step by step.
#include "gui/common/program_viewer.h"

int main(int argc, char** argv) { return talmiro::gui::RunProgramViewer(argc, argv); }
