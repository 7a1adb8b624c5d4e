// A ConfigView that records the calls of machine selection and the mode switch, in order.
#pragma once

#include <string>
#include <vector>

#include "config/config_view.h"

namespace talmiro::testing {

// Installs itself as the current view on construction and clears the view on destruction. Keep one
// alive at a time: the end of a second one would leave no view set, even with the first still in
// scope.
class RecordingConfigView : public config::ConfigView {
 public:
  RecordingConfigView() { config::SetConfigView(this); }
  ~RecordingConfigView() override { config::SetConfigView(nullptr); }

  void ShowInputFolder(const std::string& folder) override { calls.push_back("folder " + folder); }
  void ShowMachineName(const std::string& name) override { calls.push_back("machine " + name); }
  void WritePartsLists() override { calls.push_back("write parts"); }
  void ReloadPartsLists() override { calls.push_back("reload parts"); }
  void RefreshGrid() override { calls.push_back("refresh grid"); }
  void RefreshGridColumns() override { calls.push_back("refresh columns"); }
  void ClearKvlBins() override { calls.push_back("clear kvl bins"); }
  void ResetMzrResults() override { calls.push_back("reset mzr"); }
  // The one override that also runs the base class, so the loading still happens after the call is
  // noted.
  void LoadMachineSpecialTools() override {
    calls.push_back("special tools");
    ConfigView::LoadMachineSpecialTools();
  }

  std::vector<std::string> calls;
};

}  // namespace talmiro::testing
