// MatPickLib: the suite's material and sheet selection, shown during a nesting run.
#pragma once

namespace talmiro::suite {

class MatPickLib {
 public:
  virtual ~MatPickLib() = default;
  // The material and sheet selection (parent 0 = no parent window): 0 when the operator
  // cancelled, any other value when a sheet was chosen.
  virtual int NstMatSl(int parent) = 0;
};

// The library of the running program: none (no sheet is chosen) until the program installs one.
MatPickLib& MatPick();
void SetMatPick(MatPickLib* library);

}  // namespace talmiro::suite
