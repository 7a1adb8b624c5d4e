// The nesting data the schedule programs leave, grouped by job: a job is a schedule or batch
// entry name with its schedule line file (.LIN, schedule folder), its nesting result and batch
// error files (.RES, .BER, batch folder) and the schedule file of each of its patterns (.SCH,
// batch folder). What the data manager lists, opens and deletes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/schedule_files.h"
#include "drawing/part_drawing.h"
#include "drawing/pattern_picture.h"
#include "drawing/picture.h"

namespace talmiro::engines {

struct JobFile {
  std::string path;  // DOS path
  std::string kind;  // "LIN", "RES", "BER" or "SCH"
  int64_t size = 0;
  int64_t modified = 0;  // seconds since the epoch
};

// A pattern of a job: its line of the schedule line file (folder, name and sheet), and its
// schedule file when there is one.
struct JobPattern : LinePattern {
  std::string schedule;

  // The pattern's NC program; empty without a folder.
  std::string ProgramPath() const;
};

struct NestingJob {
  std::string name;
  std::vector<JobFile> files;
  std::vector<JobPattern> patterns;
  std::string machine;  // from the first pattern program that names one
  // A file of the job that could not be read, with the reason (its run-time error text or what
  // is wrong in it).
  std::vector<std::string> problems;

  int Sheets() const;
  // The latest modification of its files, "YYYY-MM-DD HH:MM" local time.
  std::string Date() const;
};

// The jobs of the schedule and batch folders, by name. A schedule file that no job names is a
// job of its own.
std::vector<NestingJob> ListNestingJobs();

// The jobs as text, one line per job ("Job\tDate\tMachine\tPatterns\tSheets\tFiles") and one
// indented line per problem.
std::string NestingJobsText(const std::vector<NestingJob>& jobs);

// What Open shows of a file that has no picture: the text of a .LIN, .RES or .BER file, the
// sheet and parts of a .SCH file. False with `error` naming the file.
bool JobFileText(const JobFile& file, std::string& text, std::string& error);

// The picture of a pattern: its sheet with the parts its NC program places, drawn from their
// own programs. False with `error` when the pattern has no NC program that can be read.
bool JobPatternPicture(const JobPattern& pattern, drawing::PartLibrary& parts, drawing::Picture& picture,
                       std::string& error);

// The confirmation text of deleting a job: its name and every file.
std::string DeleteJobQuestion(const NestingJob& job);

// Deletes every file of the job and nothing else; each file that cannot be deleted is named in
// `failures` with its run-time error text (the others are deleted all the same). True when every
// file is gone.
bool DeleteJob(const NestingJob& job, std::vector<std::string>& failures);

}  // namespace talmiro::engines
