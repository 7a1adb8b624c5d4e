// The unloading layout program: lays the parts of KELP_PARTS.DAT out into the unloader's bins
// and writes KELP_LAYOUT.DAT. Arguments: the unit flag (1 metric), "1" for the KVL unloader
// ("2" or "0" MZR), and "1" when an earlier layout is to be kept (KVL) or the MZR mode is on.
#include "common/unloader_layout.h"

int main(int argc, char** argv) { return talmiro::engines::RunUnloaderLayout(argc, argv); }
