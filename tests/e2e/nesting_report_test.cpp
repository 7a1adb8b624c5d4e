// The nesting report of a demo run: written by the post-processor beside the sheet programs,
// copied by `nest --report`, and opened by "View Last Report".
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/test_installation.h"

namespace talmiro {
namespace {

// Counts matches that do not overlap, as the search goes on behind each match: "aa" is found once
// in "aaa". `what` must not be empty, or the position would never advance and the loop would not
// end.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(NestingReport, EveryRunLeavesOneSelfContainedPage) {
  testing::TempDir home;
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + home.path() + " --profile " + home.path() + "/profile.ini ";
  ASSERT_EQ(testing::RunCommandLine(cli + "init --demo").status, 0);
  const std::string copy = home.path() + "/report.html";
  // On this command line each backslash of the DOS path is doubled, unlike in the script files,
  // where it stands single.
  const testing::CommandRun run = testing::RunCommandLine(cli + "nest --report " + copy + " C:\\\\ZELTA\\\\INP\\\\DEMO.MRP");
  ASSERT_EQ(run.status, 0) << run.out;

  const std::string report = testing::ReadHostFile(copy);
  // The copy equals the page in the output folder byte for byte, so the checks below on the copy
  // hold for both.
  EXPECT_EQ(report, testing::ReadHostFile(home.path() + "/drive_c/zelta/fms/out/NEST0001.html"));
  EXPECT_EQ(report.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(report.find("<title>Nesting report NEST0001</title>"), std::string::npos);
  EXPECT_NE(report.find("<tr><td>Machine</td><td>QZ2510</td></tr>"), std::string::npos);
  EXPECT_NE(report.find("<tr><td>Thickness</td><td>1.200</td></tr>"), std::string::npos);
  // One picture per pattern, nothing fetched from outside the page.
  const size_t patterns = Count(report, "<h2>NEST");
  // Without this check a report with no patterns would pass the next comparison as 0 equal to 0.
  // The "Parts" heading is not counted, because the text searched for includes NEST.
  EXPECT_GT(patterns, 1u);
  EXPECT_EQ(Count(report, "<svg "), patterns);
  // No src attribute is accepted at all, but only links that start with http are ruled out, so a
  // link within the page would pass.
  EXPECT_EQ(report.find("src="), std::string::npos);
  EXPECT_EQ(report.find("href=\"http"), std::string::npos);
  // The parts list: BRACKET's 20 ordered are nested by the demo run.
  EXPECT_TRUE(std::regex_search(report, std::regex("<tr><td>BRACKET-240</td><td>[^<]*bracket</td><td class=\"n\">20</td>"
                                                   "<td class=\"n\">20</td><td class=\"n\">0</td></tr>",
                                                   std::regex::icase)))
      << report.substr(report.find("<h2>Parts</h2>"), 600);

  // The view is a separate process, so it has to find the last report from what the nesting run
  // left under the same home. The run prints the file to be opened as an OPEN line.
  testing::WriteHostFile(home.path() + "/view.txt", "command \"View Last Report\"\n");
  const testing::CommandRun view = testing::RunCommandLine(cli + "run " + home.path() + "/view.txt");
  EXPECT_EQ(view.status, 0);
  EXPECT_NE(view.out.find("OPEN " + home.path() + "/drive_c/zelta/fms/out/NEST0001.html"), std::string::npos) << view.out;
}

TEST(NestingReport, NoRunNoReport) {
  testing::TempDir home;
  const std::string cli = std::string(TALMIRO_CLI) + " --home " + home.path() + " --profile " + home.path() + "/profile.ini ";
  // A plain init with no nesting run after it leaves nothing to view, so the command must answer
  // with a message box.
  ASSERT_EQ(testing::RunCommandLine(cli + "init").status, 0);
  testing::WriteHostFile(home.path() + "/view.txt", "command \"View Last Report\"\n");
  const testing::CommandRun view = testing::RunCommandLine(cli + "run " + home.path() + "/view.txt");
  EXPECT_NE(view.out.find("MSG OK No nesting report has been written yet."), std::string::npos) << view.out;
}

}  // namespace
}  // namespace talmiro
