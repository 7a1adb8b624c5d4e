// The program filter that every part program passes through on its way to the engines' work
// folder: tool change blocks (M268 up to M269) are left out and seven-digit tool codes are
// shortened to their first three digits. It streams, 64 KiB at a time, whatever the file size.
#pragma once

#include <string>
#include <string_view>

namespace talmiro::run {

// Copies `source` (read as text, at most 254 characters per line piece as the C library's
// line reader hands them out) to `target`, filtering each piece:
// - a piece containing "M268" starts a skipped block and is left out;
// - else a piece containing "M269" ends it and is left out;
// - else a piece inside a block is left out;
// - else a piece without "(" has each "T" followed by exactly seven digits cut to "T" and the
//   first three (T1234567 -> T123), and is written.
// 1 copied; 0 when the source cannot be opened ("Read File Open Error : \n%s "), or the target
// cannot be created, read or written (the caller reports that as a failed copy; no partial
// target is left).
// The filter looks at the text 64 bytes at a time, with the widest compares the processor
// offers, or with those every processor of its kind has (the tests try both).
enum class BlockScan { kFastest, kBaseline };
int CopyPartProgram(std::string_view source, std::string_view target, BlockScan scan = BlockScan::kFastest);

// The filter of one piece: false when the piece is left out; otherwise the piece as written
// is appended to `out`. `skipping` carries the M268 block state from piece to piece.
bool FilterProgramPiece(std::string_view piece, bool& skipping, std::string& out);

}  // namespace talmiro::run
