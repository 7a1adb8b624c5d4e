// "View Last Report" of the Nesting menu: the report of the last run opened in the desktop's
// browser.
#pragma once

namespace talmiro::drawing {

// Opens FMS_OUT\<first produced pattern>.html of the run in the data folder; a box when there
// is none or the shell cannot open it.
void ViewLastReport();

}  // namespace talmiro::drawing
