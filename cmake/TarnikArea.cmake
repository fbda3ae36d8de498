# One static library per area, its sources found by glob (tests/ excluded),
# and one test executable per area whose suites are registered one by one
# so that ctest -j runs them in parallel, each database suite on its own base.

set(TARNIK_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wsuggest-override -Woverloaded-virtual
    -Wnon-virtual-dtor -Wshadow)
# CI (and the test command) build with warnings as errors: the build stays clean.
option(TARNIK_WERROR "Treat warnings as errors" OFF)
if(TARNIK_WERROR)
  list(APPEND TARNIK_WARNINGS -Werror)
endif()
set(TARNIK_PCH <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QObject>
    <QtCore/QVariant> <QtCore/QByteArray> <QtCore/QHash> <vector> <string> <memory>
    <functional> <map> <optional> <cstdint>)
set(TARNIK_TEST_PCH ${TARNIK_PCH} <gtest/gtest.h> "${PROJECT_SOURCE_DIR}/tests/support/Printers.h")

# Tests are compiled with less optimisation and less debug information (line
# tables: a failing test's backtrace still names files and lines) than the
# program: their own code runs little, and the libraries they test keep the
# program's flags. The flags come after the build type's, so they win; a
# debug build stays as it is.
set(TARNIK_TEST_FLAGS "-O1;-g1" CACHE STRING "Flags of the tests' own code in optimised builds")
set(TARNIK_TEST_OPTIONS ${TARNIK_WARNINGS})
foreach(_f IN LISTS TARNIK_TEST_FLAGS)
  list(APPEND TARNIK_TEST_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${_f}>")
endforeach()
# A test executable may be compiled a few files at a time (a unity build): the
# headers are read and their templates made once for several test files,
# which halves the tests' compile time. It is off by default: test files keep
# helpers of the same name in anonymous namespaces (a unity batch is one
# file), and a file added to an area moves the batches' borders, so the build
# could break in files that nobody touched. Test files of a batch are headers
# of one another, so GCC's -Wsubobject-linkage (a fixture in an anonymous
# namespace) is off for a unity build.
option(TARNIK_UNITY_TESTS "Compile the tests in unity batches" OFF)
set(TARNIK_UNITY_BATCH 8 CACHE STRING "Test files compiled together in a unity build")

# One precompiled header for all test executables (it costs as much as a
# dozen test files). A header is reused only by code compiled with the same
# flags and with at least the macros it was made with (GCC refuses it
# otherwise, and -Winvalid-pch with -Werror makes that an error), so it is
# made by a small target with the least every test has: QtWidgets and
# GoogleTest, through the tests' support library.
function(tarnik_precompiled_headers)
  set(_src "${CMAKE_BINARY_DIR}/pch/pch.cpp")
  if(NOT EXISTS "${_src}")
    file(WRITE "${_src}" "// The file that shared precompiled headers are made for.\n")
  endif()
  if(TARNIK_BUILD_TESTS)
    add_library(tarnik_test_pch OBJECT "${_src}")
    set_target_properties(tarnik_test_pch PROPERTIES AUTOMOC OFF)
    target_include_directories(tarnik_test_pch PRIVATE "${PROJECT_SOURCE_DIR}/platform"
                               "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(tarnik_test_pch PRIVATE Qt6::Widgets PkgConfig::MARIADB GTest::gtest)
    target_compile_options(tarnik_test_pch PRIVATE ${TARNIK_TEST_OPTIONS})
    target_precompile_headers(tarnik_test_pch PRIVATE ${TARNIK_TEST_PCH})
  endif()
endfunction()

# Automoc with Ninja re-runs moc only when a header of its last run changes; a
# header added later (picked up by the glob) would never be moc'ed. When the
# header list of a target changes, configure drops its moc stamp so the next
# build runs moc again.
function(_tarnik_moc_on_new_headers target sources)
  set(_h ${sources})
  list(FILTER _h INCLUDE REGEX "\\.h$")
  string(SHA1 _hash "${_h}")
  set(_stampfile "${CMAKE_CURRENT_BINARY_DIR}/${target}_headers.sha1")
  set(_old "")
  if(EXISTS "${_stampfile}")
    file(READ "${_stampfile}" _old)
  endif()
  if(NOT _old STREQUAL _hash)
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    file(WRITE "${_stampfile}" "${_hash}")
  endif()
endfunction()

# Every header must compile on its own, not only after the precompiled header
# or another header happened to bring what it uses. For each header the check
# compiles a file that includes only it, with the flags of the code that uses
# it and no precompiled header, at -O0 without debug information (only the
# parse matters). The objects are left out of the default build: the target
# header_check builds them all.
function(_tarnik_header_check owner headers)
  list(FILTER headers INCLUDE REGEX "\\.h$")
  if(NOT headers)
    return()
  endif()
  set(_dir "${CMAKE_BINARY_DIR}/header_check/${owner}")
  set(_srcs "")
  foreach(h IN LISTS headers)
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${h}")
    string(MAKE_C_IDENTIFIER "${_rel}" _id)
    set(_cpp "${_dir}/${_id}.cpp")
    set(_text "#include \"${h}\"\n")
    set(_old "")
    if(EXISTS "${_cpp}")
      file(READ "${_cpp}" _old)
    endif()
    if(NOT _old STREQUAL _text)
      file(WRITE "${_cpp}" "${_text}")
    endif()
    list(APPEND _srcs "${_cpp}")
  endforeach()
  add_library(${owner}_header_check OBJECT EXCLUDE_FROM_ALL ${_srcs})
  set_target_properties(${owner}_header_check PROPERTIES AUTOMOC OFF)
  target_link_libraries(${owner}_header_check PRIVATE ${ARGN})
  target_compile_options(${owner}_header_check PRIVATE ${TARNIK_WARNINGS} -O0 -g0)
  set_property(GLOBAL APPEND PROPERTY TARNIK_HEADER_CHECKS ${owner}_header_check)
endfunction()

# INCLUDE_ROOT is the folder that includes start from ("db/DataSet.h" under
# platform/, "sql/SQLText.h" under foundation/); by default the area's own.
function(tarnik_area name)
  cmake_parse_arguments(A "" "INCLUDE_ROOT" "DEPS" ${ARGN})
  if(NOT A_INCLUDE_ROOT)
    set(A_INCLUDE_ROOT "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER _src EXCLUDE REGEX "/tests/")
  list(FILTER _src INCLUDE REGEX "\\.cpp$|\\.h$")
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    # An area that has no code yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${A_INCLUDE_ROOT}")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    _tarnik_header_check(${name} "${_src}" ${name})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  _tarnik_moc_on_new_headers(${name} "${_src}")
  target_include_directories(${name} PUBLIC "${A_INCLUDE_ROOT}")
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_compile_options(${name} PRIVATE ${TARNIK_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${TARNIK_PCH})
  # Moc needs no other target's output: the area's files compile while the
  # areas it uses are still being built.
  set_target_properties(${name} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
  _tarnik_header_check(${name} "${_src}" ${name})
endfunction()

# Registers every TEST/TEST_F suite found in the sources as one ctest test.
function(tarnik_area_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  if(NOT TARNIK_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  _tarnik_moc_on_new_headers(${name} "${_src}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} tarnik_testsupport GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${TARNIK_TEST_OPTIONS})
  # The printers reach every test file through the precompiled header.
  target_precompile_headers(${name} REUSE_FROM tarnik_test_pch)
  set_target_properties(${name} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
  if(TARNIK_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARNIK_UNITY_BATCH})
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  _tarnik_header_check(${name} "${_src}" ${A_DEPS} tarnik_testsupport GTest::gtest GTest::gmock)
  if(TARGET ${name}_header_check)
    # Definitions given to the tests later (the artifacts folder) reach their headers' check too.
    target_compile_definitions(${name}_header_check PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  endif()
  set(_suites "")
  foreach(f IN LISTS _src)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${f}")
    file(STRINGS "${f}" _lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)[ \t]*\\(")
    foreach(l IN LISTS _lines)
      string(REGEX REPLACE "^[ \t]*[A-Z_]+[ \t]*\\([ \t]*([A-Za-z0-9_]+).*" "\\1" _s "${l}")
      list(APPEND _suites "${_s}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _suites)
  foreach(s IN LISTS _suites)
    add_test(NAME ${name}.${s} COMMAND ${name} --gtest_filter=${s}.*:*/${s}.*:${s}/*)
    set_tests_properties(${name}.${s} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARNIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      TIMEOUT 300)
  endforeach()
endfunction()
