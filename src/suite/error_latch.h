// The error latch of the data-file routines: a failing routine raises its number with a
// status; a raise shows the error already pending first, and a flush shows the pending one.
// The pending status doubles as the status word that file routines clear at their start and
// test at their end.
#pragma once

namespace talmiro::suite {

constexpr int kStatusFailed = -2;

constexpr int kErrBatchPartsErrorFile = 1718;
constexpr int kErrBatchPatternErrorFile = 1719;
constexpr int kErrEnginePartsOpenRead = 9008;
constexpr int kErrEnginePartsOpenWrite = 9009;
constexpr int kErrEnginePartsCloseRead = 9013;
constexpr int kErrEnginePartsCloseWrite = 9014;
constexpr int kErrMachineParamRead = 9202;
constexpr int kErrCurMachineRead = 9302;
constexpr int kErrCurMachineWrite = 9303;
constexpr int kErrConfigRead = 9998;
constexpr int kErrConfigWrite = 9999;

class ErrorLatch {
 public:
  void Raise(int number, int status = kStatusFailed);
  // Shows the pending error (if any) through NsDispErrorSub and clears it.
  void Flush();
  // Clears the pending error without showing it.
  void Clear();
  bool pending() const { return status_ != 0; }
  int status() const { return status_; }
  int number() const { return number_; }

 private:
  int number_ = 0;
  int status_ = 0;
};

// The program's one latch.
ErrorLatch& Latch();

}  // namespace talmiro::suite
