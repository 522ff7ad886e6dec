# The fuzzing build (build-fuzz/): every library is compiled with libFuzzer's
# coverage hooks and the address and undefined-behaviour sanitizers, so the
# readers a target reaches guide the search and report every fault at once.
# Only the fuzz targets themselves link libFuzzer's main (fuzz/CMakeLists.txt).
if(QH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QH_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  if(QH_SANITIZE)
    message(FATAL_ERROR "QH_FUZZ brings its own sanitizers: leave QH_SANITIZE off")
  endif()
  if(NOT QH_BUILD_TESTS)
    message(FATAL_ERROR "QH_FUZZ needs QH_BUILD_TESTS: the targets use the tests' fixture builders")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/cmake/FuzzCoverageIgnore.txt)
  add_link_options(-fsanitize=address,undefined)
endif()
