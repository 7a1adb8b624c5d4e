// NestConfig: the nesting configuration record, the whole content of NSTCONF.DAT (256 bytes).
// The fields the system names have accessors; every other byte is carried unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "base/fixed_record.h"

namespace talmiro::config {

class NestConfig : public FixedRecord<256> {
 public:
  char inputDrive() const { return Char(0); }
  void set_inputDrive(char v) { SetChar(0, v); }
  // The text from offset 1 up to offset 41.
  std::string inputFolderName() const { return Text(1, 41); }
  void set_inputFolderName(std::string_view v) { SetText(1, 41, v); }
  // The text from offset 42 up to offset 99.
  std::string outputFolderName() const { return Text(42, 58); }
  void set_outputFolderName(std::string_view v) { SetText(42, 58, v); }
  uint8_t unloaderKind() const { return U8(100); }
  void set_unloaderKind(uint8_t v) { SetU8(100, v); }
  uint8_t turretGenParam5() const { return U8(102); }
  void set_turretGenParam5(uint8_t v) { SetU8(102, v); }
  uint8_t fillerInUse() const { return U8(123); }
  void set_fillerInUse(uint8_t v) { SetU8(123, v); }
  uint8_t defaultRotation() const { return U8(124); }
  void set_defaultRotation(uint8_t v) { SetU8(124, v); }
  uint8_t toolPriority() const { return U8(125); }
  void set_toolPriority(uint8_t v) { SetU8(125, v); }
  uint8_t assignMode() const { return U8(126); }
  void set_assignMode(uint8_t v) { SetU8(126, v); }
  uint8_t hwtUnloaderKind() const { return U8(145); }
  void set_hwtUnloaderKind(uint8_t v) { SetU8(145, v); }
  uint8_t machineKind() const { return U8(170); }
  void set_machineKind(uint8_t v) { SetU8(170, v); }
  char outputDrive() const { return Char(182); }
  void set_outputDrive(char v) { SetChar(182, v); }
  uint8_t turretGenParam9() const { return U8(183); }
  void set_turretGenParam9(uint8_t v) { SetU8(183, v); }
  uint8_t scheduleMode() const { return U8(184); }
  void set_scheduleMode(uint8_t v) { SetU8(184, v); }
  uint8_t turretGenParam11() const { return U8(238); }
  void set_turretGenParam11(uint8_t v) { SetU8(238, v); }
  uint8_t qtcMode() const { return U8(239); }
  void set_qtcMode(uint8_t v) { SetU8(239, v); }
  uint8_t srcExtension() const { return U8(248); }
  void set_srcExtension(uint8_t v) { SetU8(248, v); }
  uint8_t hwtOff() const { return U8(253); }
  void set_hwtOff(uint8_t v) { SetU8(253, v); }
};

// The program's nesting configuration, read from NSTCONF.DAT.
NestConfig& Configuration();

}  // namespace talmiro::config
