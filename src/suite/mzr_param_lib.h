// MzrParamLib: the suite's MZR unloader parameter dialog. The system only opens it; its result
// is not used.
#pragma once

namespace talmiro::suite {

class MzrParamLib {
 public:
  virtual ~MzrParamLib() = default;
  // `metric` 1 when the current machine's unit is not "E"; `option` 1.
  virtual int MZR_Param(char metric, char option) = 0;
};

// The stand-in: an "MZR Parameters" dialog over the values of the section [MZR Parameters] of
// the suite settings (through SysPathLib), lengths shown in mm or inch by the unit flag.
class StandInMzrParamLib final : public MzrParamLib {
 public:
  int MZR_Param(char metric, char option) override;
};

// The library of the running program (the stand-in unless set).
MzrParamLib& MzrParam();
void SetMzrParam(MzrParamLib* library);

}  // namespace talmiro::suite
