// The unloader subsystem's part in the runs and the start of the parts-entry view: the calls the
// engine parts writer and the nesting command make into it, and its start-up.
#pragma once

namespace talmiro::unload {

// Puts the unloader's implementations into the engine parts writer's and the nesting
// command's slots.
void InstallUnloadCalls();
// The start of the parts-entry view, after the tables were reloaded: the modes off, the bin
// files created when missing, the layout parts read, and what a killed program left applied or
// set aside put back.
void StartUp();

// Before a nesting run and after it (also when the command stopped after the apply): the MZR
// quantities applied and restored, and the rotations of the rows the KVL unloader takes kept and
// put back (the run's engine parts file carries rotation 0 for them, and the table is read back
// from it).
void ApplyToRun();
void RestoreAfterRun();

}  // namespace talmiro::unload
