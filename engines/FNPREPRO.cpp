// The preprocessing program of the FN engine family: checks the run's engine parts files and work
// copies against the current machine before the nesting starts.
#include "common/preprocessing.h"

int main() { return talmiro::engines::RunPreprocessor("FNPREPRO", false); }
