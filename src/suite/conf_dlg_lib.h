// ConfDlgLib: the suite's configuration library — the nesting configuration dialog, the
// per-machine configuration templates and the copy of a machine's template into NSTCONF.DAT.
// The system calls it through these operations only; the stand-in keeps a machine's template
// as PERM\<name>.CNF, a 256-byte nesting configuration record.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::suite {

class ConfDlgLib {
 public:
  virtual ~ConfDlgLib() = default;

  // Brings the machine's nesting configuration into NSTCONF.DAT. Non-zero on success (also
  // when the machine has no template, which leaves NSTCONF.DAT as it is).
  virtual int CopyMacToConfExp(std::string_view machineName, bool overwrite) = 0;
  // The nesting configuration dialog; non-zero when the operator confirmed and NSTCONF.DAT was
  // written.
  virtual int DlgNstConf(int parent, int option) = 0;
  // The configuration templates: save the configuration as the current machine's template or
  // load the template back.
  virtual int DlgNstMacConf() = 0;
};

// The library of the running program: none (every call fails) until the program installs one.
ConfDlgLib& ConfDlg();
void SetConfDlg(ConfDlgLib* library);

}  // namespace talmiro::suite
