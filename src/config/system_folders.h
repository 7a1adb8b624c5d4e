// SystemFolders: the suite's eleven folders loaded from the "File Path" settings, the tails of
// the input and output folders, the current input folder and the paths of the fixed data files.
#pragma once

#include <string>

namespace talmiro::config {

constexpr size_t kFolderMax = 299;
constexpr size_t kTailMax = 12;

struct DataFilePaths {
  std::string nstConf;   // NSTCONF.DAT
  std::string nstMater;  // NSTMATER.DAT
  std::string nstParts;  // NSTPARTS.DAT
  std::string nstStand;  // NSTSTAND.DAT
  std::string nstPtrn;   // NSTPTRN.DAT
  std::string nstTmp;    // NSTTMP.DAT
  std::string nstQnty;   // NSTQNTY.DAT
  std::string nstHwt;    // NSTHWT.DAT
  std::string nstPr;     // NST.PR
  std::string nstBlank;  // NSTBLANK.DAT
};

struct SystemFolders {
  std::string Zelta;  // install root, with a backslash appended
  std::string FMS_INP;
  std::string FMS_OUT;
  std::string FMS_BIN;
  std::string FMS_DATA;
  std::string FMS_TEMP;
  std::string LASER;  // laser root, with a backslash appended
  std::string LASER_INP;
  std::string LASER_OUT;
  std::string FMS_BATCH;       // drive removed, backslash ensured
  std::string Zelta_SCHEDULE;  // drive removed, backslash ensured

  std::string inputTail;
  std::string outputTail;
  // The current input folder, without a trailing backslash.
  std::string inputFolder;
  DataFilePaths dataFiles;
};

SystemFolders& Folders();

// Fills the folders, inputTail and outputTail from SysPathLib. A missing setting without a
// fallback shows "%s: No such environment variable." and keeps its previous value.
void NsLoadFolders();
// Computes the paths of the fixed data files in the FMS_DATA folder.
void NsComputeDataFilePaths();

}  // namespace talmiro::config
