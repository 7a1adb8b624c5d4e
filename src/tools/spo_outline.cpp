#include "tools/spo_outline.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>

#include "base/byte_cursor.h"
#include "platform/atomic_file.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "suite/err_box_lib.h"

namespace talmiro::tools {
namespace {

constexpr size_t kElementSize = 30;
constexpr int kBurringIndex = 11;
constexpr int kTapIndex = 14;

struct Box {
  std::optional<int64_t> minX, minY, maxX, maxY;
  void Add(int64_t x, int64_t y) {
    minX = std::min(minX.value_or(x), x);
    maxX = std::max(maxX.value_or(x), x);
    minY = std::min(minY.value_or(y), y);
    maxY = std::max(maxY.value_or(y), y);
  }
};

// The angle of a vector in degrees, 0..360 counter-clockwise from the x axis; none for a vector
// shorter than 0.000001 in both directions.
std::optional<double> AngleOf(double x, double y) {
  if (std::fabs(x) < 1e-6 && std::fabs(y) < 1e-6) return std::nullopt;
  double degrees = std::atan2(y, x) * 180.0 / M_PI;
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

void AddArc(const OutlineElement& e, Box& box) {
  const int64_t cx = e.values[0], cy = e.values[1], r = std::llabs(int64_t{e.values[6]});
  const int64_t sx = cx + e.values[2], sy = cy + e.values[3];
  const int64_t ex = cx + e.values[4], ey = cy + e.values[5];
  box.Add(sx, sy);
  box.Add(ex, ey);
  const std::optional<double> start = AngleOf(e.values[2], e.values[3]);
  const std::optional<double> end = AngleOf(e.values[4], e.values[5]);
  if (!start || !end || std::fabs(*end - *start) < 0.001) {
    box.Add(cx + r, cy + r);
    box.Add(cx - r, cy - r);
    return;
  }
  const double to = *end < *start ? *end + 360.0 : *end;
  for (int quarter = 0; quarter <= 8; ++quarter) {
    const double at = quarter * 90.0;
    if (at < *start || at > to) continue;
    switch (quarter % 4) {
      case 0: box.Add(cx + r, cy); break;
      case 1: box.Add(cx, cy + r); break;
      case 2: box.Add(cx - r, cy); break;
      default: box.Add(cx, cy - r); break;
    }
  }
}

OutlineElement Circle(int64_t radius) {
  OutlineElement e;
  e.type = kOutlineArc;
  const auto r = static_cast<int32_t>(radius);
  e.values = {0, 0, r, 0, r, 0, r};
  return e;
}

OutlineElement Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  OutlineElement e;
  e.type = kOutlineLine;
  e.values = {static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
              static_cast<int32_t>(y2), 0, 0, 0};
  return e;
}

}  // namespace

bool ReadSpoFile(std::string_view path, std::vector<OutlineElement>& elements) {
  elements.clear();
  platform::File file = platform::File::Open(path, "rb");
  if (!file) return false;
  uint8_t header[2];
  if (!file.ReadExact(header, sizeof header)) return false;
  const int count = static_cast<int16_t>(header[0] | (header[1] << 8));
  if (count < 1 || count > kMaxOutlineElements) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * kElementSize);
  if (!file.ReadExact(bytes.data(), bytes.size())) return false;
  ByteCursor cursor(bytes.data(), bytes.size());
  for (int i = 0; i < count; ++i) {
    OutlineElement e;
    cursor.ReadI16(e.type);
    for (int32_t& v : e.values) cursor.ReadI32(v);
    elements.push_back(e);
  }
  return true;
}

bool WriteSpoFile(std::string_view path, const std::vector<OutlineElement>& elements) {
  if (elements.empty() || elements.size() > static_cast<size_t>(kMaxOutlineElements)) {
    errno = EINVAL;
    return false;
  }
  std::string bytes;
  const auto put16 = [&bytes](int16_t v) {
    bytes += static_cast<char>(v & 0xff);
    bytes += static_cast<char>((v >> 8) & 0xff);
  };
  const auto put32 = [&bytes](int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xff);
  };
  put16(static_cast<int16_t>(elements.size()));
  for (const OutlineElement& e : elements) {
    put16(e.type);
    for (int32_t v : e.values) put32(v);
  }
  return platform::WriteWholeFile(path, bytes.data(), bytes.size());
}

bool OutlineExtents(const std::vector<OutlineElement>& elements, int64_t& width, int64_t& height) {
  width = height = 0;
  Box box;
  for (const OutlineElement& e : elements) {
    if (e.type == kOutlineLine) {
      box.Add(e.values[0], e.values[1]);
      box.Add(e.values[2], e.values[3]);
    } else if (e.type == kOutlineArc) {
      AddArc(e, box);
    } else {
      return false;
    }
  }
  if (!box.minX) return false;
  width = *box.maxX - *box.minX;
  height = *box.maxY - *box.minY;
  return true;
}

int ReadOutlineSize(std::string_view spoPath, int32_t& size1, int32_t& size2) {
  size1 = size2 = 0;
  std::vector<OutlineElement> elements;
  int64_t width = 0;
  int64_t height = 0;
  if (!ReadSpoFile(spoPath, elements) || !OutlineExtents(elements, width, height)) return 0;
  size1 = static_cast<int32_t>(std::min<int64_t>(width / 10, INT32_MAX));
  size2 = static_cast<int32_t>(std::min<int64_t>(height / 10, INT32_MAX));
  return 1;
}

int MakeToolOutline(std::string_view spoPath, int32_t size1, int shapeIndex) {
  // size 1 is the tool's diameter, as for every round tool: the outline measures size 1 square.
  const int64_t r = ToOutlineUnits(size1) / 2;
  std::vector<OutlineElement> elements{Circle(r)};
  if (shapeIndex == kBurringIndex) {
    elements.push_back(Circle(r / 2));
  } else if (shapeIndex == kTapIndex) {
    elements.push_back(Line(0, r, 0, -r));
    elements.push_back(Line(r, 0, -r, 0));
  }
  if (!WriteSpoFile(spoPath, elements)) {
    suite::disp_error(platform::RtlErrorText(spoPath));
    return 0;
  }
  return 1;
}

}  // namespace talmiro::tools
