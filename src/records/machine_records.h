// The records of the current machine file NST.PR and the machine parameter files:
// NstPrHeader (64 bytes), _machine (434 bytes) and _tools (one tool station, 64 bytes).
#pragma once

#include <cstdint>
#include <string>

#include "base/fixed_record.h"

namespace talmiro::config {

class NstPrHeader : public FixedRecord<64> {
 public:
  std::string material() const { return Text(0, 6); }
  void set_material(std::string_view v) { SetTextUnterminated(0, 6, v); }
  int32_t thickness() const { return I32(8); }
  void set_thickness(int32_t v) { SetI32(8, v); }
  uint8_t blankNesting() const { return U8(13); }
  void set_blankNesting(uint8_t v) { SetU8(13, v); }
  uint8_t batchRun() const { return U8(22); }
  void set_batchRun(uint8_t v) { SetU8(22, v); }
  std::string scheduleWorkName() const { return Text(23, 9); }
  void set_scheduleWorkName(std::string_view v) { SetText(23, 9, v); }
  std::string laserMachine() const { return Text(32, 32); }
  void set_laserMachine(std::string_view v) { SetText(32, 32, v); }
};

class _machine : public FixedRecord<434> {
 public:
  // Not zero-terminated when 8 characters long.
  std::string name() const { return Text(0, 8); }
  void set_name(std::string_view v) { SetTextUnterminated(0, 8, v); }
  std::string model() const { return Text(8, 8); }
  void set_model(std::string_view v) { SetTextUnterminated(8, 8, v); }
  char unit() const { return Char(16); }
  void set_unit(char v) { SetChar(16, v); }
  int16_t autoIndexStation1() const { return I16(208); }
  void set_autoIndexStation1(int16_t v) { SetI16(208, v); }
  int16_t autoIndexStation2() const { return I16(210); }
  void set_autoIndexStation2(int16_t v) { SetI16(210, v); }
  // Two letters.
  std::string series() const { return Text(213, 2); }
  void set_series(std::string_view v) { SetTextUnterminated(213, 2, v); }
  char typeLetter() const { return Char(232); }
  void set_typeLetter(char v) { SetChar(232, v); }
  // Four characters, compared as text with "2.00" and "2.50".
  std::string version() const { return Text(408, 4); }
  void set_version(std::string_view v) { SetTextUnterminated(408, 4, v); }
  int16_t stationCount() const { return I16(412); }
  void set_stationCount(int16_t v) { SetI16(412, v); }
  char qtcExtra() const { return Char(432); }
  void set_qtcExtra(char v) { SetChar(432, v); }

  // The model's text before its first blank.
  std::string modelWord() const;
  // The model word is not empty and ends with 'L'.
  bool isLaserModel() const;
};

class _tools : public FixedRecord<64> {
 public:
  int16_t station() const { return I16(0); }
  void set_station(int16_t v) { SetI16(0, v); }
  char keyLetter() const { return Char(2); }
  void set_keyLetter(char v) { SetChar(2, v); }
  char sizeLetter() const { return Char(3); }
  void set_sizeLetter(char v) { SetChar(3, v); }
  std::string shape() const { return Text(4, 2); }
  void set_shape(std::string_view v) { SetTextUnterminated(4, 2, v); }
  int32_t sizeX() const { return I32(6); }
  void set_sizeX(int32_t v) { SetI32(6, v); }
  int32_t sizeY() const { return I32(10); }
  void set_sizeY(int32_t v) { SetI32(10, v); }
  int32_t angle() const { return I32(14); }
  void set_angle(int32_t v) { SetI32(14, v); }
  int32_t radius() const { return I32(18); }
  void set_radius(int32_t v) { SetI32(18, v); }
  int32_t extraValue() const { return I32(22); }
  void set_extraValue(int32_t v) { SetI32(22, v); }
  std::string specialName() const { return Text(26, 12); }
  void set_specialName(std::string_view v) { SetText(26, 12, v); }
  int16_t stationPriority() const { return I16(38); }
  void set_stationPriority(int16_t v) { SetI16(38, v); }
  std::string numberText() const { return Text(43, 3); }
  void set_numberText(std::string_view v) { SetTextUnterminated(43, 3, v); }
  char ynFlag() const { return Char(54); }
  void set_ynFlag(char v) { SetChar(54, v); }
  char autoIndex() const { return Char(57); }
  void set_autoIndex(char v) { SetChar(57, v); }
  int16_t groupStation() const { return I16(58); }
  void set_groupStation(int16_t v) { SetI16(58, v); }

  // The last two decimal digits of `station`.
  int position() const { return station() % 100; }
};

constexpr int kMaxStations = 99;
constexpr int kMinStationRecords = 72;
constexpr size_t kOffsetDataSize = 1024;

// The station array length of a machine record in a file: 72 when `version` compares below
// "2.00" as text or `stationCount` is below 72, otherwise `stationCount`.
int StationArrayLength(const _machine& machine);

}  // namespace talmiro::config
