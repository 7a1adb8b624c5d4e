// What the nesting command asks of the production modes and the common-line patterns: the
// HWT common-line check, the KVL bin check, the MZR quantities, the tool storage step, the
// machine file save and restore and the turret generation. The common-line check is the growth
// compensation check of the tools; the production modes install their own implementation of
// the others, until then every check passes and every step does nothing.
#pragma once

namespace talmiro::run {

class NestingSteps {
 public:
  virtual ~NestingSteps() = default;
  // 1 = go on.
  virtual int CheckCommonLinePatterns();
  virtual void ReleaseCommonLineLibrary();
  // 1 = go on, 0 = the operator cancelled.
  virtual int CheckKvlBins() { return 1; }
  // Whether a regular row has an MZR quantity to nest.
  virtual bool AnyMzrQuantity() { return false; }
  virtual void ApplyMzrQuantities() {}
  virtual void RestoreMzrQuantities() {}
  // Fills the storage exclusions; 0 = stop.
  virtual int ToolStorageStep() { return 1; }
  virtual void SaveMachineFile() {}
  virtual void RestoreMachineFile() {}
  // 0 = stop.
  virtual int TurretGeneration() { return 1; }
};

NestingSteps& Steps();
// Installs `steps` (nullptr puts the default back).
void SetNestingSteps(NestingSteps* steps);

}  // namespace talmiro::run
