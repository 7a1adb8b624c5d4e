// The nesting engine of the FN family: places the run's parts on the chosen
// sheets and leaves the patterns, the nested parts, the quantities and the placements.
#include "common/nesting_run.h"

int main() { return talmiro::engines::RunNestingEngine("FNSTNEST"); }
