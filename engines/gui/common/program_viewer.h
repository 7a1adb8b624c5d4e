// The part program viewer (GcodeSim; arguments: the part program file, "0", and "0" punch or
// "1" laser): the part's hits or contours in program order with the tool changes, a step and
// play control that walks through the program, or the whole program in the --output file.
#pragma once

#include <string>

#include "drawing/part_drawing.h"
#include "drawing/picture.h"

namespace talmiro::gui {

// The picture of the first `steps` steps: the part's extent, what those steps drew (rapids
// dashed) and, when a step was reached, the tool at the last position in the held-piece ink.
drawing::Picture ProgramPicture(const drawing::LoadedPart& part, size_t steps);

// "Step 12 of 96  line 14  T5 RO 10.000  hit X120.000 Y80.000"; "Step 0 of 96" before the first.
std::string StepText(const drawing::LoadedPart& part, size_t steps);

int RunProgramViewer(int argc, char** argv);

}  // namespace talmiro::gui
