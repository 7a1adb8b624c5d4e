// RealOutput.dat in the FMS_TEMP folder: for each pattern of a run, its temporary name, the
// output folder and the output name under which the post-processor stores it; and the schedule
// name the suite keeps in its settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talmiro::patterns {

// Starts the file anew ("000" as its provisional first line). The previous file stays in place
// until NsCloseRealOutput has written the new one whole. 1 or 0.
int NsOpenCreateRealOutput();
// Appends the line "%d,%s,%s,%s\n" of the next line number, the temporary name, the folder and
// the output name. Without a folder, the FMS_OUT setting, a backslash and `subFolder` (when not
// empty) are written; without either, the line is refused. 1 or 0.
int NsWriteRealOutputRecord(std::string_view tempName, const std::optional<std::string>& folder,
                            const std::optional<std::string>& subFolder, std::string_view outputName);
// Writes the number of lines over the first line and puts the file in place. The file is
// closed in every case. 1 or 0.
int NsCloseRealOutput();

// Finds the line of `tempName` (without regard to case), or the line numbered `index` when
// `index` is not 0. 1 with the folder and output name copied out; 0 when none matches (without
// a message) or the file cannot be read.
int NsReadRealOutput(std::string_view tempName, int index, std::string& folder, std::string& outputName);
int NsGetOutputNameByTempName(std::string_view tempName, std::string& folder, std::string& outputName);

// The schedule name of the "System data" settings. 1 when found.
int NsGetScheduleName(std::string& buffer);
// Stores the schedule name; "Cannot set schedule name in registry" and 0 when that fails.
int NsSetScheduleName(std::string_view name);

}  // namespace talmiro::patterns
