// The layout editor (argument: the FMS_TEMP folder): the patterns of LAYOUT.DAT edited in a
// window; Save writes LAYOUT.DAT whole and ends with 1, so that the system takes the edited
// layout back; Cancel ends with 0; a LAYOUT.DAT that cannot be read ends with a message and 3.
// "--output FILE" draws the first pattern as the editor shows it.
#pragma once

#include <string>
#include <vector>

#include "drawing/layout_edit.h"

namespace talmiro::gui {

inline constexpr int kLayoutSaved = 1;

// The patterns and placements of the exchange file with the run's nested parts (NSTTMP.DAT;
// without it the placements are drawn as unknown parts) and the patterns' names. False with the
// reason when the exchange file cannot be read whole.
bool LoadLayout(const std::string& path, drawing::RunLayout& layout, std::vector<std::string>& names, std::string& error);

// The edited layout back into the exchange file. False with the reason.
bool SaveLayout(const std::string& path, const drawing::RunLayout& layout, std::string& error);

int RunLayoutEditor(int argc, char** argv);

}  // namespace talmiro::gui
