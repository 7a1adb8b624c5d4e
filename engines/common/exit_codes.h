// The exit codes the run controller's result checks expect of each program of the chain.
#pragma once

namespace talmiro::engines {

// Preprocessing (NSPREPRO, FNPREPRO). Interactive runs stop on 1 and go on otherwise; batch
// runs go on with 0 (FN family) or 5 (NS family), skip the entry on 4 and stop on anything else.
inline constexpr int kPreproOk = 0;
inline constexpr int kPreproFailed = 1;
inline constexpr int kPreproBatchOkFn = 0;
inline constexpr int kPreproBatchOkNs = 5;
inline constexpr int kPreproBatchNothing = 4;

// Nesting (NSTNEST, FNSTNEST). Interactive runs stop on 3; batch runs go on with 5, skip the
// entry on 11 and stop on anything else (3 included).
inline constexpr int kNestOk = 0;
inline constexpr int kNestFailed = 3;
inline constexpr int kNestBatchOk = 5;
inline constexpr int kNestBatchNothing = 11;

// Post-processing and the line file (FNPOST, NSTBPOST, NSTMKLIN): 3 stops the run.
inline constexpr int kDone = 0;
inline constexpr int kStop = 3;

// The blank nesting set-up (NSTBLANK): 1 goes on; anything but 1 and 3 is shown with the code.
inline constexpr int kBlankOk = 1;
inline constexpr int kBlankFailed = 2;

}  // namespace talmiro::engines
