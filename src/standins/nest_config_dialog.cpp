#include "standins/nest_config_dialog.h"
#include "standins/hwt_growth_dialog.h"

#include <charconv>
#include <string>

#include "base/ascii.h"
#include "base/format.h"
#include "ui/ui.h"

namespace talmiro::suite {
namespace {

using config::NestConfig;

enum class FieldKind {
  kLetter,  // a drive letter; empty = none
  kText,
  kNumber,  // 0 to 255
  kFlag,    // non-zero = on
};

struct Field {
  const char* label;
  FieldKind kind;
  size_t maxLength;  // texts
  // Byte fields.
  uint8_t (NestConfig::*get)() const;
  void (NestConfig::*set)(uint8_t);
  // Text fields.
  std::string (NestConfig::*getText)() const;
  void (NestConfig::*setText)(std::string_view);
  // Letter fields.
  char (NestConfig::*getChar)() const;
  void (NestConfig::*setChar)(char);
};

constexpr Field Byte(const char* label, FieldKind kind, uint8_t (NestConfig::*get)() const,
                     void (NestConfig::*set)(uint8_t)) {
  return {label, kind, 0, get, set, nullptr, nullptr, nullptr, nullptr};
}
constexpr Field Text(const char* label, size_t maxLength, std::string (NestConfig::*get)() const,
                     void (NestConfig::*set)(std::string_view)) {
  return {label, FieldKind::kText, maxLength, nullptr, nullptr, get, set, nullptr, nullptr};
}
constexpr Field Letter(const char* label, char (NestConfig::*get)() const,
                       void (NestConfig::*set)(char)) {
  return {label, FieldKind::kLetter, 1, nullptr, nullptr, nullptr, nullptr, get, set};
}

// Every field the system names, in record order.
const Field kFields[] = {
    Letter("Input drive letter", &NestConfig::inputDrive, &NestConfig::set_inputDrive),
    Text("Input folder name below the input folder (empty: the input folder itself)", 40,
         &NestConfig::inputFolderName, &NestConfig::set_inputFolderName),
    Text("Output folder name", 57, &NestConfig::outputFolderName,
         &NestConfig::set_outputFolderName),
    Byte("Unloader (2 = KVL unloader, 3 = MZR unloader, other = none)", FieldKind::kNumber,
         &NestConfig::unloaderKind, &NestConfig::set_unloaderKind),
    Byte("Turret generation: setting 1 (0 to 255, passed on as set)", FieldKind::kNumber, &NestConfig::turretGenParam5,
         &NestConfig::set_turretGenParam5),
    Byte("Filler parts take part in the run", FieldKind::kFlag, &NestConfig::fillerInUse,
         &NestConfig::set_fillerInUse),
    Byte("Rotation of a newly added part", FieldKind::kNumber, &NestConfig::defaultRotation,
         &NestConfig::set_defaultRotation),
    Byte("Tool priority in turret generation", FieldKind::kFlag, &NestConfig::toolPriority,
         &NestConfig::set_toolPriority),
    Byte("Second assignment mode in turret generation", FieldKind::kFlag,
         &NestConfig::assignMode, &NestConfig::set_assignMode),
    Byte("Unloader on HWT machines (2 = MZR unloader)", FieldKind::kNumber,
         &NestConfig::hwtUnloaderKind, &NestConfig::set_hwtUnloaderKind),
    Byte("Machine kind (1 = HWT common-line cutting, 2 = common-line flags and KVL bins, "
         "3 = combination nesting with a laser machine)",
         FieldKind::kNumber, &NestConfig::machineKind, &NestConfig::set_machineKind),
    Letter("Output drive letter", &NestConfig::outputDrive, &NestConfig::set_outputDrive),
    Byte("Turret generation: extra switch on (passed on as set)", FieldKind::kFlag, &NestConfig::turretGenParam9,
         &NestConfig::set_turretGenParam9),
    Byte("Schedule mode", FieldKind::kFlag, &NestConfig::scheduleMode,
         &NestConfig::set_scheduleMode),
    Byte("Turret generation: setting 2 (0 to 255, passed on as set)", FieldKind::kNumber,
         &NestConfig::turretGenParam11, &NestConfig::set_turretGenParam11),
    Byte("Tool storage mode (1 = storage update at the end of a run)", FieldKind::kNumber,
         &NestConfig::qtcMode, &NestConfig::set_qtcMode),
    Byte("Code files with the extension SRC (punch) or LRC (laser)", FieldKind::kFlag,
         &NestConfig::srcExtension, &NestConfig::set_srcExtension),
    Byte("HWT common-line cutting off", FieldKind::kFlag, &NestConfig::hwtOff,
         &NestConfig::set_hwtOff),
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int FieldId(size_t index) { return NestConfigDialog::kFirstFieldId + static_cast<int>(index); }

bool ParseByte(const std::string& text, uint8_t& value) {
  unsigned parsed = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || ec != std::errc() || ptr != end || parsed > 255) return false;
  value = static_cast<uint8_t>(parsed);
  return true;
}

}  // namespace

NestConfigDialog::NestConfigDialog(const config::NestConfig& config)
    : ui::Dialog("Nesting Configuration"), config_(config) {}

void NestConfigDialog::OnInit() {
  controls().clear();
  for (size_t i = 0; i < std::size(kFields); ++i) {
    const Field& f = kFields[i];
    const int id = FieldId(i);
    switch (f.kind) {
      case FieldKind::kFlag:
        AddCheckBox(id, f.label, (config_.*f.get)() != 0);
        continue;
      case FieldKind::kLetter: {
        const char c = (config_.*f.getChar)();
        AddEdit(id, c ? std::string(1, c) : std::string(), 1);
        break;
      }
      case FieldKind::kText:
        AddEdit(id, (config_.*f.getText)(), static_cast<int>(f.maxLength));
        break;
      case FieldKind::kNumber:
        AddEdit(id, Format("%d", (config_.*f.get)()), 3);
        break;
    }
    Find(id)->caption = f.label;
  }
  AddButton(kHwtPageId, "HWT...");
  AddButton(ui::kIdOk, "OK", true);
  AddButton(ui::kIdCancel, "Cancel");
}

bool NestConfigDialog::TakeValues() {
  NestConfig taken = config_;
  for (size_t i = 0; i < std::size(kFields); ++i) {
    const Field& f = kFields[i];
    const ui::Control& c = At(FieldId(i));
    switch (f.kind) {
      case FieldKind::kFlag:
        // A stored non-zero value other than 1 stays as it is while the box stays checked.
        if (!c.checked) (taken.*f.set)(0);
        else if ((taken.*f.get)() == 0) (taken.*f.set)(1);
        break;
      case FieldKind::kLetter:
        if (c.text.empty()) {
          (taken.*f.setChar)(0);
        } else if (c.text.size() == 1 && IsAsciiLetter(c.text[0])) {
          (taken.*f.setChar)(AsciiUpper(c.text[0]));
        } else {
          ui::CurrentUi().Message(Format("Enter a drive letter:\n%s", f.label));
          return false;
        }
        break;
      case FieldKind::kText:
        if (c.text.size() > f.maxLength) {
          ui::CurrentUi().Message(
              Format("At most %zu characters:\n%s", f.maxLength, f.label));
          return false;
        }
        (taken.*f.setText)(c.text);
        break;
      case FieldKind::kNumber: {
        uint8_t value = 0;
        if (!ParseByte(c.text, value)) {
          ui::CurrentUi().Message(Format("Enter a number from 0 to 255:\n%s", f.label));
          return false;
        }
        (taken.*f.set)(value);
        break;
      }
    }
  }
  config_ = taken;
  return true;
}

bool NestConfigDialog::OnCommand(int id) {
  if (id == kHwtPageId) {
    EditHwtGrowthValues();
    return true;
  }
  if (id == ui::kIdOk) {
    if (TakeValues()) End(1);
    return true;
  }
  return Dialog::OnCommand(id);
}

}  // namespace talmiro::suite
