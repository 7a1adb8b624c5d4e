// Paired timing for the benchmarks that print a ratio: each iteration times the work and its
// baseline one after the other, and the counters are the medians of both.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace talmiro::bench {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The wall time of `work` in milliseconds.
inline double MsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace talmiro::bench
