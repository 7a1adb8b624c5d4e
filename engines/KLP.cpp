// The common-line pattern editor: writes the KLP file of every regular part of the list with
// the patterns that suit its size.
#include "common/pattern_editor.h"

int main() { return talmiro::engines::RunPatternEditor("KLP"); }
