#include "suite/mzr_param_lib.h"

#include <charconv>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/service_slot.h"
#include "suite/sys_path_lib.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

constexpr const char* kSection = "MZR Parameters";

struct Parameter {
  int id;
  const char* key;
  const char* caption;
  double defaultValue;  // mm, or a plain number
  bool length;
};

constexpr Parameter kParameters[] = {
    {1001, "BinWidth", "Bin width", 600.0, true},
    {1002, "BinDepth", "Bin depth", 500.0, true},
    {1003, "BinHeight", "Stack height", 300.0, true},
    {1004, "BinCount", "Number of bins", 15.0, false},
    {1005, "PartGap", "Gap between parts", 5.0, true},
    {1006, "MaxWeight", "Max. weight per bin (kg)", 50.0, false},
};
constexpr double kMmPerInch = 25.4;

bool ParseNumber(const std::string& text, double& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && end[-1] == ' ') --end;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  return begin < end && ec == std::errc() && ptr == end && value >= 0 && value < 1e9;
}

double Stored(const Parameter& p) {
  std::string text;
  double value = p.defaultValue;
  if (!SysPath().NstGetRegistryCharStrValue(kSection, p.key, text) || !ParseNumber(text, value)) {
    value = p.defaultValue;
  }
  return value;
}

}  // namespace

int StandInMzrParamLib::MZR_Param(char metric, char /*option*/) {
  const double scale = metric ? 1.0 : 1.0 / kMmPerInch;
  ui::Dialog dialog("MZR Parameters");
  int row = 0;
  std::vector<std::string> shown;
  for (const Parameter& p : kParameters) {
    dialog.AddLabel(2000 + row++, std::string(p.caption) + (p.length ? (metric ? " (mm)" : " (inch)") : ""));
    shown.push_back(Format(p.length ? "%.3f" : "%.0f", Stored(p) * (p.length ? scale : 1.0)));
    dialog.AddEdit(p.id, shown.back(), 16);
  }
  dialog.AddButton(ui::kIdOk, "OK", true);
  dialog.AddButton(ui::kIdCancel, "Cancel");
  // Only the values the operator changed are stored, so that showing a value in inch and taking
  // it back does not move it.
  dialog.OnPress(ui::kIdOk, [&dialog, &shown, scale] {
    double values[std::size(kParameters)] = {};
    for (size_t i = 0; i < std::size(kParameters); ++i) {
      const Parameter& p = kParameters[i];
      if (!ParseNumber(dialog.At(p.id).text, values[i])) {
        ui::CurrentUi().Message(Format("%s: enter a number", p.caption));
        return;
      }
      if (p.length) values[i] /= scale;
    }
    for (size_t i = 0; i < std::size(kParameters); ++i) {
      const Parameter& p = kParameters[i];
      if (dialog.At(p.id).text == shown[i]) continue;
      SysPath().NstSetRegistryCharStrValue(kSection, p.key, Format(p.length ? "%.3f" : "%.0f", values[i]));
    }
    dialog.End(1);
  });
  return ui::CurrentUi().RunModal(dialog);
}

namespace {

ServiceSlot<MzrParamLib, StandInMzrParamLib>& Slot() {
  static ServiceSlot<MzrParamLib, StandInMzrParamLib> slot;
  return slot;
}

}  // namespace

MzrParamLib& MzrParam() { return Slot().get(); }
void SetMzrParam(MzrParamLib* library) { Slot().set(library); }

}  // namespace talmiro::suite
