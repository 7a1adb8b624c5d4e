// The nesting configuration dialog of the configuration library's stand-in: one control per
// field of the configuration record that the system names, labelled with what the field means.
// OK takes the operator's values into the record when every value is valid. "HWT..." opens the
// page of the HWT machines' growth compensation values.
#pragma once

#include "records/nest_config.h"
#include "ui/dialog.h"

namespace talmiro::suite {

class NestConfigDialog : public ui::Dialog {
 public:
  // The control of the n-th field has the id kFirstFieldId + n.
  static constexpr int kFirstFieldId = 1000;
  // Opens the HWT page: the growth compensation values of NSTHWT.DAT.
  static constexpr int kHwtPageId = 1900;

  explicit NestConfigDialog(const config::NestConfig& config);
  const config::NestConfig& config() const { return config_; }

 protected:
  void OnInit() override;
  bool OnCommand(int id) override;

 private:
  // Takes the controls into config_; false (after a message) when a value is not valid.
  bool TakeValues();

  config::NestConfig config_;
};

}  // namespace talmiro::suite
