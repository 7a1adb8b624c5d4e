#include "platform/loaded_library.h"

#include <gtest/gtest.h>

namespace talmiro::platform {
namespace {

// A library that is not there and a function a library lacks are named in one line (the
// server and archive tests load the real ones).
TEST(LoadedLibrary, MissingLibrariesAndFunctionsAreNamed) {
  LoadedLibrary none("libtalmiro-none.so.1", "the test library");
  EXPECT_EQ(none.error().rfind("the test library cannot be loaded: libtalmiro-none.so.1", 0), 0u) << none.error();
  int (*function)() = nullptr;
  none.Find(function, "anything");
  EXPECT_EQ(function, nullptr);

  LoadedLibrary libc("libc.so.6", "the C library");
  EXPECT_TRUE(libc.error().empty()) << libc.error();
  libc.Find(function, "talmiro_no_such_function");
  EXPECT_EQ(function, nullptr);
  EXPECT_EQ(libc.error(), "the C library libc.so.6 has no talmiro_no_such_function");
}

}  // namespace
}  // namespace talmiro::platform
