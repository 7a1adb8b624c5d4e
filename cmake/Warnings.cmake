# Project-wide warning set; the test build turns them into errors.
function(talmiro_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(TALMIRO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
