#include "config/config_view.h"

namespace talmiro::config {
namespace {

ConfigView*& Current() {
  static ConfigView* view = nullptr;
  return view;
}

}  // namespace

std::string ConfigView::CurrentInputFolder() { return inputFolder_; }

void ConfigView::SetCurrentInputFolder(const std::string& folder) { inputFolder_ = folder; }

ConfigView& View() {
  static ConfigView standIn;
  return Current() ? *Current() : standIn;
}

void SetConfigView(ConfigView* view) { Current() = view; }

}  // namespace talmiro::config
