#include "config/config_view.h"

#include "base/service_slot.h"
#include "config/current_machine.h"
#include "tools/special_tool_files.h"

namespace talmiro::config {
namespace {

ServiceSlot<ConfigView>& Slot() {
  static ServiceSlot<ConfigView> slot;
  return slot;
}

}  // namespace

std::string ConfigView::CurrentInputFolder() { return inputFolder_; }

void ConfigView::SetCurrentInputFolder(const std::string& folder) { inputFolder_ = folder; }

void ConfigView::LoadMachineSpecialTools() { tools::NsLoadMachinePsp(Machine().name); }

ConfigView& View() { return Slot().get(); }

// The slot stores the bare pointer without owning it, so a view must be replaced, or reset with
// nullptr, before it is destroyed.
void SetConfigView(ConfigView* view) { Slot().set(view); }

}  // namespace talmiro::config
