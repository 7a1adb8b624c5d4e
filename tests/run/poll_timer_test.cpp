#include "run/poll_timer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/child_exit.h"
#include "platform/process.h"

namespace talmiro::run {
namespace {

using Clock = std::chrono::steady_clock;

// A started program's end delivers the next tick at once, however long the interval is.
TEST(PollTimer, AProgramsEndBringsTheNextTickForward) {
  PollTimer timer;
  platform::Process process = platform::Process::Start("/bin/true", {}, platform::ShowMode::kHidden);
  ASSERT_TRUE(process.valid());
  int code = -1;
  bool ended = false;
  timer.Start(3'600'000, [&] {
    if (process.TryExitCode(code) != platform::Process::Poll::kEnded) return;
    ended = true;
    timer.Stop();
  });
  // Without the wake-up the first tick would come after an hour, past the time allowed.
  EXPECT_TRUE(timer.Pump([&] { return ended; }, std::chrono::seconds(60)));
  EXPECT_EQ(code, 0);
}

// Without a program ending, ticks keep their interval.
TEST(PollTimer, TicksKeepTheirIntervalOtherwise) {
  PollTimer timer;
  int ticks = 0;
  platform::TakeChildExits();  // ends of earlier tests' programs
  const Clock::time_point start = Clock::now();
  timer.Start(50, [&] { ++ticks; });
  EXPECT_TRUE(timer.Pump([&] { return ticks == 3; }, std::chrono::seconds(60)));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
}

}  // namespace
}  // namespace talmiro::run
