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

# Tests are compiled without optimisation and with line tables only (a
# failing test's backtrace still names files and lines): their own code runs
# little, and the libraries they test keep the program's flags. -O0 compiles a
# test batch in about 30 % less CPU than -O1. The flags come after the build
# type's, so they win; a debug build stays as it is.
set(TARNIK_TEST_FLAGS "-O0;-g1" CACHE STRING "Flags of the tests' own code in optimised builds")
set(TARNIK_TEST_OPTIONS ${TARNIK_WARNINGS})
foreach(_f IN LISTS TARNIK_TEST_FLAGS)
  list(APPEND TARNIK_TEST_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${_f}>")
endforeach()
# Libraries and test executables are compiled in unity batches: up to
# TARNIK_UNITY_BATCH files of one folder are compiled as one file, so the
# headers are read and their templates made once for the batch (about half
# the CPU of the files one by one). Batches never cross a folder, so a file
# added to a folder moves the borders of that folder's batches only; file-local
# helpers (anonymous namespaces, static functions and constants) need names of
# their own within their folder, and what two files of a folder share lives in
# one header of that folder. Both are off by default until a whole build and
# test run with them on has passed on main; off compiles file by file. Test
# files have a batch size of their own (CI makes the libraries' batches larger
# than the tests').
set(TARNIK_UNITY_BATCH 8 CACHE STRING "Files of one folder compiled together in a unity build")
set(TARNIK_UNITY_TEST_BATCH 8 CACHE STRING "Test files of one folder compiled together in a unity build")
option(TARNIK_UNITY_LIBS "Compile the libraries in unity batches" OFF)
option(TARNIK_UNITY_TESTS "Compile the tests in unity batches" OFF)

# The batch files are written by configure, not by CMake's UNITY_BUILD: they
# include their files by a path relative to the batch file (CMake's name the
# absolute path), so the same batch of two clones of the project (worktrees
# with the build folder in the same place) is the same text and the compiler
# cache shared between clones serves both. The files of a batch are left as
# sources of the target that are not compiled on their own (automoc still
# reads them).
#
# MOC_ROOT (a library's include root): the moc output of a file's header
# (X.h beside X.cpp, with Q_OBJECT, Q_GADGET or Q_NAMESPACE) is included in
# the batch right after the file, by its path from the include root, where
# automoc finds the header and writes the output under the target's own
# include folder. Automoc otherwise compiles every header's moc output in one
# more file of the target that reads all the target's headers again (the
# heaviest single files of the build); in the batch it reuses what the batch
# has read. A header that gains the macro later goes to that file as before;
# one that loses it gets an empty output until the next configure.
function(_tarnik_unity_groups target sources)
  cmake_parse_arguments(U "" "MOC_ROOT;BATCH" "" ${ARGN})
  if(NOT U_BATCH)
    set(U_BATCH ${TARNIK_UNITY_BATCH})
  endif()
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  set(_batches "")
  foreach(f IN LISTS sources)
    get_filename_component(_fdir "${f}" DIRECTORY)
    file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_fdir}")
    string(MAKE_C_IDENTIFIER "${_rel}" _id)
    if(NOT DEFINED _count_${_id})
      set(_count_${_id} 0)
    endif()
    math(EXPR _batch "${_count_${_id}} / ${U_BATCH}")
    math(EXPR _count_${_id} "${_count_${_id}} + 1")
    set(_name "${_id}_${_batch}")
    if(NOT DEFINED _text_${_name})
      set(_text_${_name} "// One unity batch of ${target} (made by cmake/TarnikArea.cmake).\n")
      list(APPEND _batches "${_name}")
    endif()
    file(RELATIVE_PATH _inc "${_dir}" "${f}")
    string(APPEND _text_${_name} "#include \"${_inc}\"\n")
    set_source_files_properties("${f}" PROPERTIES HEADER_FILE_ONLY ON)
    if(U_MOC_ROOT)
      get_filename_component(_base "${f}" NAME_WE)
      set(_header "${_fdir}/${_base}.h")
      if(EXISTS "${_header}")
        file(STRINGS "${_header}" _macros REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)([^A-Za-z0-9_]|$)")
        if(_macros)
          file(RELATIVE_PATH _mocdir "${U_MOC_ROOT}" "${_fdir}")
          if(_mocdir STREQUAL "")
            set(_moc "moc_${_base}.cpp")
          else()
            set(_moc "${_mocdir}/moc_${_base}.cpp")
          endif()
          string(APPEND _text_${_name} "#include \"${_moc}\"\n")
        endif()
      endif()
    endif()
  endforeach()
  set(_files "")
  foreach(_name IN LISTS _batches)
    set(_file "${_dir}/${_name}.cpp")
    set(_old "")
    if(EXISTS "${_file}")
      file(READ "${_file}" _old)
    endif()
    if(NOT _old STREQUAL _text_${_name})
      file(WRITE "${_file}" "${_text_${_name}}")
    endif()
    list(APPEND _files "${_file}")
  endforeach()
  target_sources(${target} PRIVATE ${_files})
  if(NOT U_MOC_ROOT)
    set_source_files_properties(${_files} PROPERTIES SKIP_AUTOGEN ON)
  endif()
  # Files of a batch are headers of one another; -Wsubobject-linkage
  # complains of a class with a member of an anonymous namespace's type
  # there, which is right in a .cpp file.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# One precompiled header for all test executables (it costs as much as a
# dozen test files). A header is reused only by code compiled with the same
# flags and with at least the macros it was made with (GCC refuses it
# otherwise, and -Winvalid-pch with -Werror makes that an error), so it is
# made by a small target with the least every test has: QtWidgets and
# GoogleTest, through the tests' support library.
#
# Every library shares one precompiled header too, made the same way with the
# least they all have: QtCore (QtGui, QtWidgets and the rest only add macros
# the header does not read). Each header made costs as much as a few files
# and most areas are a batch or two.
function(tarnik_precompiled_headers)
  set(_src "${CMAKE_BINARY_DIR}/pch/pch.cpp")
  if(NOT EXISTS "${_src}")
    file(WRITE "${_src}" "// The file that shared precompiled headers are made for.\n")
  endif()
  add_library(tarnik_feature_pch OBJECT "${_src}")
  set_target_properties(tarnik_feature_pch PROPERTIES AUTOMOC OFF)
  target_link_libraries(tarnik_feature_pch PRIVATE Qt6::Core)
  target_compile_options(tarnik_feature_pch PRIVATE ${TARNIK_WARNINGS})
  target_precompile_headers(tarnik_feature_pch PRIVATE ${TARNIK_PCH})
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
# SOURCE_DIR is the folder whose files (and subfolders') make the library, by
# default the current one; FOLDERS, when given, takes only those subfolders of
# it (an area split into an engine and its windows by folder); EXCLUDE names
# subfolders of it left out (a feature's windows/, which are a library of
# their own). PCH_FROM names the target whose precompiled header the library
# reuses, by default the one all libraries share.
function(tarnik_area name)
  cmake_parse_arguments(A "" "INCLUDE_ROOT;SOURCE_DIR;PCH_FROM" "DEPS;EXCLUDE;FOLDERS" ${ARGN})
  if(NOT A_INCLUDE_ROOT)
    set(A_INCLUDE_ROOT "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(NOT A_SOURCE_DIR)
    set(A_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(A_FOLDERS)
    set(_globs "")
    foreach(_f IN LISTS A_FOLDERS)
      list(APPEND _globs "${A_SOURCE_DIR}/${_f}/*.cpp" "${A_SOURCE_DIR}/${_f}/*.h")
    endforeach()
  else()
    set(_globs "${A_SOURCE_DIR}/*.cpp" "${A_SOURCE_DIR}/*.h")
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${_globs})
  list(FILTER _src EXCLUDE REGEX "/tests/")
  foreach(_x IN LISTS A_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "^${A_SOURCE_DIR}/${_x}/")
  endforeach()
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
  if(NOT A_PCH_FROM)
    set(A_PCH_FROM tarnik_feature_pch)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${A_PCH_FROM})
  # Moc needs no other target's output: the area's files compile while the
  # areas it uses are still being built.
  set_target_properties(${name} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
  if(TARNIK_UNITY_LIBS)
    _tarnik_unity_groups(${name} "${_cpp}" MOC_ROOT "${A_INCLUDE_ROOT}")
  endif()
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
    set(_cpp ${_src})
    list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
    _tarnik_unity_groups(${name} "${_cpp}" BATCH ${TARNIK_UNITY_TEST_BATCH})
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
    # The whole-program drive is the one suite longer than the rest of a run
    # on eight cores; it runs as shards of its tests (GoogleTest's own
    # sharding, each shard a process with a database of its own) side by
    # side, so that it no longer ends the run alone.
    if(s IN_LIST TARNIK_SHARDED_SUITES)
      foreach(i RANGE 1 ${TARNIK_SUITE_SHARDS})
        math(EXPR _index "${i} - 1")
        add_test(NAME ${name}.${s}.${i} COMMAND ${name} --gtest_filter=${s}.*:*/${s}.*:${s}/*)
        set_tests_properties(${name}.${s}.${i} PROPERTIES
          ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARNIK_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${TARNIK_SUITE_SHARDS};GTEST_SHARD_INDEX=${_index}"
          TIMEOUT 900 COST 1000)
      endforeach()
      continue()
    endif()
    add_test(NAME ${name}.${s} COMMAND ${name} --gtest_filter=${s}.*:*/${s}.*:${s}/*)
    # The limit only stops a suite that hangs: the longest suites (the
    # whole-program drives) take two minutes on a quiet machine and over five
    # at a load of four times the cores, which must not count as a failure.
    set_tests_properties(${name}.${s} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARNIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      TIMEOUT 900)
    # Suites that watch the server's lock waits run one at a time on a
    # server of their own: with other suites holding many row locks the
    # server's transaction list (INNODB_TRX) is cut at its memory limit and
    # a wait may not show there. On their own server they run beside the
    # other suites instead of alone after them.
    if(s IN_LIST TARNIK_SERIAL_SUITES)
      set_tests_properties(${name}.${s} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARNIK_SOURCE_DIR=${PROJECT_SOURCE_DIR};TARNIK_DB_SOCKET=${TARNIK_ALONE_SOCKET}"
        FIXTURES_REQUIRED tarnik_alone_server RESOURCE_LOCK tarnik_alone_server)
    endif()
    # A run without the times of an earlier one (a fresh clone) starts these
    # first: the lock-watching suites follow one another, and the
    # whole-program drive is the longest suite; started last, either would
    # end the run alone on one core.
    if(s IN_LIST TARNIK_SERIAL_SUITES OR s IN_LIST TARNIK_LONG_SUITES)
      set_tests_properties(${name}.${s} PROPERTIES COST 1000)
    endif()
  endforeach()
endfunction()
set(TARNIK_SERIAL_SUITES ApplyTest SessionAccountsAttack ServerAttack EditTablesSave EditCopyNumbering EditCopyStations)
set(TARNIK_LONG_SUITES ProgramDocumentPrint)
set(TARNIK_SHARDED_SUITES ProgramDrive)
set(TARNIK_SUITE_SHARDS 4)

# The lock-watching suites' server: the project's private server script with
# a data folder in the build folder, started before the first of them and
# stopped after the last (a ctest fixture, so any ctest run that picks one of
# them starts it). A socket path may hold at most 107 bytes; a long build
# path takes a folder of this OS user in /tmp, as scripts/lib.sh does.
set(TARNIK_ALONE_DIR "${CMAKE_BINARY_DIR}/alone-server")
set(TARNIK_ALONE_SOCKET "${TARNIK_ALONE_DIR}/mysqld.sock")
string(LENGTH "${TARNIK_ALONE_SOCKET}" _tarnik_alone_len)
if(_tarnik_alone_len GREATER 100)
  execute_process(COMMAND id -u OUTPUT_VARIABLE _tarnik_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(MD5 _tarnik_alone_hash "${TARNIK_ALONE_DIR}")
  string(SUBSTRING "${_tarnik_alone_hash}" 0 12 _tarnik_alone_hash)
  set(TARNIK_ALONE_SOCKET "/tmp/tarnik-${_tarnik_uid}-${_tarnik_alone_hash}/mysqld.sock")
endif()
function(tarnik_alone_server_fixture)
  if(NOT TARNIK_BUILD_TESTS)
    return()
  endif()
  set(_env ${CMAKE_COMMAND} -E env --unset=TARNIK_DB_PORT "TARNIK_DB_DIR=${TARNIK_ALONE_DIR}"
           "TARNIK_DB_SOCKET=${TARNIK_ALONE_SOCKET}")
  add_test(NAME tarnik.alone_server.start COMMAND ${_env} "${PROJECT_SOURCE_DIR}/scripts/dbserver" start)
  add_test(NAME tarnik.alone_server.stop COMMAND ${_env} "${PROJECT_SOURCE_DIR}/scripts/dbserver" stop)
  set_tests_properties(tarnik.alone_server.start PROPERTIES FIXTURES_SETUP tarnik_alone_server)
  set_tests_properties(tarnik.alone_server.stop PROPERTIES FIXTURES_CLEANUP tarnik_alone_server)
endfunction()

# Moc is given the project's and Qt's include folders only (see
# cmake/moc-lean.in): with the compiler's own folders too it spent most of
# its time in the standard headers, and wrote the same files. CMake's automoc
# always adds those folders, so every target with automoc runs moc through
# the wrapper made here.
option(TARNIK_LEAN_MOC "Run moc without the compiler's own include folders" ON)
function(tarnik_lean_moc)
  if(NOT TARNIK_LEAN_MOC)
    return()
  endif()
  get_target_property(_moc Qt6::moc IMPORTED_LOCATION)
  if(NOT _moc)
    get_target_property(_configs Qt6::moc IMPORTED_CONFIGURATIONS)
    foreach(_c IN LISTS _configs)
      get_target_property(_moc Qt6::moc IMPORTED_LOCATION_${_c})
      if(_moc)
        break()
      endif()
    endforeach()
  endif()
  set(_dropped "")
  foreach(_dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND _dropped "\"-I${_dir}\"")
  endforeach()
  if(NOT _moc OR NOT _dropped)
    return()
  endif()
  list(JOIN _dropped "|" TARNIK_MOC_DROPPED)
  set(TARNIK_MOC "${_moc}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/moc-lean.in" "${CMAKE_BINARY_DIR}/moc-lean" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(TARNIK_LEAN_MOC_PATH "${CMAKE_BINARY_DIR}/moc-lean" PARENT_SCOPE)
endfunction()

# Sets the wrapper on every target with automoc in the folder and below
# (called once at the end of the top CMakeLists, when every target exists).
function(tarnik_use_lean_moc dir)
  if(NOT TARNIK_LEAN_MOC_PATH)
    return()
  endif()
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_automoc ${_t} AUTOMOC)
    if(_automoc)
      set_target_properties(${_t} PROPERTIES AUTOMOC_EXECUTABLE "${TARNIK_LEAN_MOC_PATH}")
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    tarnik_use_lean_moc("${_d}")
  endforeach()
endfunction()

# Feature folders (engine, windows, tests) and the check that an engine links no windows.
include("${CMAKE_CURRENT_LIST_DIR}/TarnikFeature.cmake")
