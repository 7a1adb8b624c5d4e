// The program-wide configuration records, living from start to end.
#include "config/current_machine.h"
#include "records/nest_config.h"

namespace talmiro::config {

NestConfig& Configuration() {
  static NestConfig config;
  return config;
}

CurrentMachine& Machine() {
  static CurrentMachine machine;
  return machine;
}

}  // namespace talmiro::config
