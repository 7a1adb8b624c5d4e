// The nesting report of a run: one self-contained HTML page (pictures as inline SVG, style in
// the page) with the run's date, machine, material and thickness, each produced pattern with
// its picture, sheet size, sheet count, usage and the parts on it, and the parts list with the
// ordered, nested and remaining quantities. The post-processor writes it to
// FMS_OUT\<first produced pattern's name>.html.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/picture.h"

namespace talmiro::drawing {

struct ReportPattern {
  std::string name;
  int32_t sizeX = 0, sizeY = 0;  // thousandths
  int sheets = 0;
  int32_t ratio = 0;             // thousandths of a percent
  Picture picture;
  struct Parts {
    std::string partsNo;
    int perSheet = 0;
  };
  std::vector<Parts> parts;
};

struct ReportPart {
  std::string partsNo;
  std::string program;  // the part program's path
  int ordered = 0;
  int nested = 0;
  int remaining() const { return ordered > nested ? ordered - nested : 0; }
};

struct NestingReport {
  std::string date;  // "2027-01-01 20:40"
  std::string machine;
  std::string material;
  int32_t thickness = 0;
  std::vector<ReportPattern> patterns;
  std::vector<ReportPart> parts;
};

std::string WriteReportHtml(const NestingReport& report);

// The report of the run whose results are in the data folder: FMS_OUT and the output name of
// its first selected pattern, with ".html"; empty when the run has no selected pattern.
std::string ReportPathOfLastRun();

}  // namespace talmiro::drawing
