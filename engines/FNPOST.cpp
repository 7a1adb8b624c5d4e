// The post-processor: the NC program of every selected pattern, with each placed part's code
// moved to its place on the sheet.
#include "common/post_processor.h"

int main() { return talmiro::engines::RunPostProcessor("FNPOST", false); }
