#include "tools/common_line_tools.h"

#include "base/format.h"
#include "config/current_machine.h"
#include "config/file_utils.h"
#include "config/folder_paths.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"
#include "tools/klp_calls.h"
#include "tools/klp_tool_list.h"
#include "tools/placement_file.h"
#include "tools/source_file.h"
#include "records/tool_data_header.h"
#include "ui/ui.h"

namespace talmiro::tools {
namespace {

constexpr const char* kLocOpenError = "AddCommonLineTool - nstloc.dat data open error";
constexpr const char* kLocReadError = "AddCommonLineTool - nstloc.dat data read error";

std::string FileNameOf(std::string_view path) {
  const size_t cut = path.find_last_of("\\:/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  const size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot)) + std::string(extension);
}

void ReportFile(const std::string& path, const char* message) {
  suite::disp_error(platform::RtlErrorText(path));
  suite::disp_error(message);
}

// The placements, or false after the problem was reported. A broken record is reported too and
// ends the records; the ones before it are handled.
bool LoadPlacements(std::vector<PlacementRecord>& records) {
  const std::string path = config::NsDataPath("NSTLOC.DAT");
  switch (ReadPlacements(path, records)) {
    case PlacementProblem::kNone: return true;
    case PlacementProblem::kOpen: ReportFile(path, kLocOpenError); return false;
    case PlacementProblem::kCount: ReportFile(path, kLocReadError); return false;
    case PlacementProblem::kRecord:
      ReportFile(path, kLocOpenError);
      return true;
  }
  return false;
}

}  // namespace

bool UsedToolList::AddStation(int32_t station) {
  for (const config::_tools& t : tools)
    if (t.station() == station) return true;
  if (tools.size() >= static_cast<size_t>(kMaxUsedTools)) return false;
  for (const config::_tools& t : config::Machine().tools) {
    if (t.station() == station) {
      tools.push_back(t);
      return true;
    }
  }
  return false;
}

bool PartCollection::Chosen(int pattern) const {
  return pattern >= 1 && static_cast<size_t>(pattern) <= chosen.size() && chosen[static_cast<size_t>(pattern - 1)];
}

bool PartCollection::PlacesPart(int partNumber, bool turned) const {
  return partNumber == (turned ? nestedCount / 2 : 0) + entry + 1;
}

std::string PatternSourcePath(std::string_view partFileName, int pattern, int xCount, int yCount) {
  return config::NsTempPath(Format("%s-C%02d-%03dX%03d.KLS", FileNameOf(partFileName).c_str(), pattern, xCount, yCount));
}

std::array<int32_t, 7> PatternSourceRequest(int pattern, int32_t value44, int32_t value48, int xCount, int yCount) {
  // The library lays a group out by its pattern's own axes.
  if (pattern == 1 || pattern == 4) return {pattern, value44, value48, xCount, 1, 1, yCount};
  if (pattern == 2 || pattern == 6) return {pattern, value44, value48, 1, yCount, xCount, 1};
  return {pattern, value44, value48, xCount, yCount, 1, 1};
}

bool CollectSourceTools(std::string_view sourcePath, UsedToolList& list) {
  SourceFile file;
  const SourceReadResult result = ReadSourceFile(sourcePath, file);
  // The records read before a broken one still name tools.
  for (const SourceRecord& r : file.records)
    for (const int32_t tool : r.ToolNumbers())
      if (tool != 0) list.AddStation(tool);
  if (!result.ok()) ReportSourceProblem(result);
  return result.ok();
}

int NsUpdateKlpSrcTool(std::string_view sourcePath, std::string_view listPath) {
  const std::string name = FileNameOf(listPath);
  if (name.size() == listPath.size() || name.find('.') == std::string::npos) {
    suite::disp_error("NsUpdateKlpSrcTool - wrong file path");
    return 0;
  }
  std::vector<ToolPair> pairs;
  switch (ReadToolPairs(config::NsTempPath(WithExtension(name, ".KlpToolAsin")), pairs)) {
    case ToolListStatus::kRead: break;
    case ToolListStatus::kOpenFailed: suite::disp_error("NsUpdateKlpSrcTool - fail to open tool reassign list"); return 0;
    case ToolListStatus::kReadFailed: suite::disp_error("NsUpdateKlpSrcTool - fail to read tool reassign list"); return 0;
  }
  if (pairs.empty()) return 1;

  SourceFile file;
  const SourceReadResult read = ReadSourceFile(sourcePath, file);
  if (!read.ok()) {
    suite::disp_error(read.problem == SourceProblem::kOpen ? "NsUpdateKlpSrcTool - fail to open temp src file"
                                                           : "NsUpdateKlpSrcTool - fail to read header of src file");
    return 0;
  }
  for (SourceRecord& r : file.records) {
    const std::vector<int32_t> tools = r.ToolNumbers();
    if (tools.empty()) continue;
    for (const ToolPair& p : pairs) {
      if (p.oldTool == tools.front()) {
        r.SetFirstToolNumber(p.newTool);
        break;
      }
    }
  }
  // The renumbered file goes to a temporary file beside the original and replaces it only
  // when it was written whole.
  if (!WriteSourceFile(sourcePath, file)) {
    suite::disp_error(Format("NsUpdateKlpSrcTool - fail to copy temp SRC file to%s", std::string(sourcePath).c_str()));
    return 0;
  }
  return 1;
}

int AddCommonLineTool(std::string_view partPath, const PartCollection& part) {
  std::vector<PlacementRecord> records;
  if (!LoadPlacements(records) || records.empty()) return 0;
  const std::string klpPath = std::string(partPath) + ".KLP";
  const std::string partName = FileNameOf(partPath);
  int handled = 0;
  for (const PlacementRecord& r : records) {
    if (!part.Chosen(r.pattern()) || r.commonLine() == 0) continue;
    // Only this part's groups: another common-line part's would bring its tools.
    if (!part.PlacesPart(r.part(), false) && !part.PlacesPart(r.part(), true)) continue;
    ++handled;
    const std::string kls = PatternSourcePath(partName, r.commonLine(), r.xCount(), r.yCount());
    if (!platform::Exists(kls)) {
      const suite::HwtSourceRequest request =
          PatternSourceRequest(r.commonLine(), r.value44(), r.value48(), r.xCount(), r.yCount());
      if (KlpGetHwtPatternSRC(klpPath, request, kls) != 0) {
        suite::disp_error("AddCommonLineTool - fail to generate SRC file");
        return 0;
      }
      NsUpdateKlpSrcTool(kls, klpPath);
    }
    CollectSourceTools(kls, *part.list);
  }
  return handled > 0 ? 1 : 0;
}

void NsCollectPartUsedTools(std::string_view partFileName, std::string_view partFolder, const PartCollection& part) {
  const std::string name = FileNameOf(partFileName);
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<PlacementRecord> records;
    if (!LoadPlacements(records)) continue;
    for (const PlacementRecord& r : records) {
      if (!part.Chosen(r.pattern()) || r.commonLine() != 0 || !part.PlacesPart(r.part(), kind == 1)) continue;
      CollectSourceTools(config::NsTempPath(WithExtension(name, kind == 0 ? ".OSR" : ".RSR")), *part.list);
      break;
    }
  }
  // The part folder, a backslash unless the folder is only a drive, the file name.
  const std::string folder(partFolder);
  const size_t colon = folder.find(':');
  const std::string afterDrive = colon == std::string::npos ? folder : folder.substr(colon + 1);
  const std::string base = folder + (afterDrive.empty() ? "" : "\\") + name;
  if (platform::Exists(base + ".KLP")) AddCommonLineTool(base, part);
}

}  // namespace talmiro::tools
