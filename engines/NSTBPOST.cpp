// The post-processor of the blank-parts nesting: the NC program of every selected pattern with
// the outline of each blank at its place on the sheet.
#include "common/post_processor.h"

int main() { return talmiro::engines::RunPostProcessor("NSTBPOST", true); }
