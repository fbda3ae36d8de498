# Feature folders and the engine check.
#
# A feature is a folder <area>/<feature>/ holding
#   - its engine: shells, data modules, controllers, save steps (the folder's
#     own files and subfolders but windows/ and tests/), a library that links
#     foundation, platform and the areas' engines, never a window library;
#   - windows/: its windows, places, frames and models, a library of its own
#     that links the engine and the window layer (gui and the shell's windows);
#   - tests/: one test executable, linked with the windows library when there
#     is one (a feature's window tests live beside its engine tests).
# Each has one registration function (its module classes, places and
# services), called by the program at start-up.
#
#   tarnik_feature(tarnik_trade_sales
#                  DEPS tarnik_trade_documents            # the engine's
#                  WINDOWS_DEPS tarnik_trade_documents_windows)
# makes tarnik_trade_sales, tarnik_trade_sales_windows and trade_sales_tests.
# A folder with neither code nor windows yet gets an interface library, so
# the folders the next document kinds use are there to be linked.

# The window layer's libraries (a feature's windows library and the shell's
# windows join the list).
set_property(GLOBAL PROPERTY TARNIK_GUI_LIBRARIES tarnik_gui)

# Declares a library a window library: no engine may link it.
function(tarnik_gui_library target)
  set_property(GLOBAL APPEND PROPERTY TARNIK_GUI_LIBRARIES ${target})
endfunction()

# Declares a library an engine: at the end of configure its link interface is
# walked, and reaching a window library fails the configure (so the build),
# naming the chain of links.
function(tarnik_engine target)
  set_property(GLOBAL APPEND PROPERTY TARNIK_ENGINES ${target})
  get_property(_scheduled GLOBAL PROPERTY TARNIK_ENGINE_CHECK_SCHEDULED)
  if(NOT _scheduled)
    set_property(GLOBAL PROPERTY TARNIK_ENGINE_CHECK_SCHEDULED ON)
    # Every target exists when the top folder ends.
    cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL _tarnik_check_engines)
  endif()
endfunction()

# The targets a target links directly: its own link list and its link
# interface ($<LINK_ONLY:x> of a static library's private links is x; other
# generator expressions and plain library names are skipped).
function(_tarnik_direct_links target out)
  set(_items "")
  get_target_property(_type ${target} TYPE)
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_own ${target} LINK_LIBRARIES)
    if(_own)
      list(APPEND _items ${_own})
    endif()
  endif()
  get_target_property(_iface ${target} INTERFACE_LINK_LIBRARIES)
  if(_iface)
    list(APPEND _items ${_iface})
  endif()
  set(_links "")
  foreach(_i IN LISTS _items)
    string(REGEX REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1" _i "${_i}")
    if(_i MATCHES "^\\$<" OR NOT TARGET "${_i}")
      continue()
    endif()
    get_target_property(_alias "${_i}" ALIASED_TARGET)
    if(_alias)
      set(_i "${_alias}")
    endif()
    list(APPEND _links "${_i}")
  endforeach()
  list(REMOVE_DUPLICATES _links)
  set(${out} "${_links}" PARENT_SCOPE)
endfunction()

# The library targets made in the folder and every folder below it.
function(_tarnik_libraries_under dir out)
  set(_libs "")
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
      list(APPEND _libs ${_t})
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    _tarnik_libraries_under("${_d}" _below)
    list(APPEND _libs ${_below})
  endforeach()
  set(${out} "${_libs}" PARENT_SCOPE)
endfunction()

# Every library of the project that is not a window library is an engine:
# those passed to tarnik_engine first, then the rest (an area made with
# tarnik_area alone, a group, a helper). A header's own compile check is a
# copy of its owner's links and is left to its owner.
function(_tarnik_check_engines)
  get_property(_engines GLOBAL PROPERTY TARNIK_ENGINES)
  get_property(_gui GLOBAL PROPERTY TARNIK_GUI_LIBRARIES)
  _tarnik_libraries_under("${PROJECT_SOURCE_DIR}" _all)
  foreach(_l IN LISTS _all)
    if(NOT _l IN_LIST _gui AND NOT _l IN_LIST _engines AND NOT _l MATCHES "_header_check$")
      list(APPEND _engines ${_l})
    endif()
  endforeach()
  set(_failures "")
  foreach(_engine IN LISTS _engines)
    set(_queue ${_engine})
    set(_seen ${_engine})
    set(_via_${_engine} "${_engine}")
    while(_queue)
      list(POP_FRONT _queue _t)
      _tarnik_direct_links(${_t} _links)
      foreach(_l IN LISTS _links)
        if(_l IN_LIST _seen)
          continue()
        endif()
        list(APPEND _seen ${_l})
        set(_via_${_l} "${_via_${_t}} -> ${_l}")
        if(_l IN_LIST _gui)
          string(APPEND _failures "\n  The engine ${_engine} links the window library ${_l} (${_via_${_l}}).")
          # One chain an engine is enough to show.
          set(_queue "")
          break()
        endif()
        get_target_property(_imported ${_l} IMPORTED)
        if(NOT _imported)
          list(APPEND _queue ${_l})
        endif()
      endforeach()
    endwhile()
  endforeach()
  if(_failures)
    message(FATAL_ERROR "${_failures}\n"
            "An engine asks the user through the screen services or an interface "
            "its windows library installs; move the code that needs windows there, "
            "or declare a library of windows with tarnik_gui_library.")
  endif()
endfunction()

function(tarnik_feature name)
  cmake_parse_arguments(F "" "" "DEPS;WINDOWS_DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
  # EXCLUDE: sub-folders that are features of their own.
  tarnik_area(${name} INCLUDE_ROOT "${PROJECT_SOURCE_DIR}" DEPS ${F_DEPS} EXCLUDE windows ${F_EXCLUDE}
              PCH_FROM tarnik_feature_pch)
  tarnik_engine(${name})
  set(_tested ${name})
  if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/windows")
    # The window layer: gui and, in the program, the shell's windows (the
    # places' dispatcher, the register window base, the activity-log browser).
    set(_layer tarnik_gui)
    if(TARGET tarnik_shell_windows)
      list(APPEND _layer tarnik_shell_windows)
    endif()
    tarnik_area(${name}_windows INCLUDE_ROOT "${PROJECT_SOURCE_DIR}"
                SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/windows"
                DEPS ${name} ${_layer} ${F_WINDOWS_DEPS} PCH_FROM tarnik_feature_pch)
    tarnik_gui_library(${name}_windows)
    set(_tested ${name}_windows)
  endif()
  string(REGEX REPLACE "^tarnik_" "" _tests "${name}_tests")
  tarnik_area_tests(${_tests} DEPS ${_tested} ${F_TEST_DEPS})
endfunction()

# One target that builds the test programs of an area's features
# (cmake --build ... --target goods_tests); their suites keep each program's
# name in ctest (goods_prices_tests.CenyRabaty, ...).
function(tarnik_area_test_group name)
  if(NOT TARNIK_BUILD_TESTS)
    return()
  endif()
  add_custom_target(${name})
  foreach(_t IN LISTS ARGN)
    if(TARGET ${_t})
      add_dependencies(${name} ${_t})
    endif()
  endforeach()
endfunction()

# The check's own tests: configure the small project of
# cmake/tests/engine_check once per case and read what configure says.
function(tarnik_engine_check_tests)
  if(NOT TARNIK_BUILD_TESTS)
    return()
  endif()
  set(_expect_clean "Generating done")
  set(_expect_direct "tarnik_kind_engine ->[ \t\r\n]+tarnik_gui\\)")
  set(_expect_through "tarnik_kind_engine ->[ \t\r\n]+tarnik_helper ->[ \t\r\n]+tarnik_core_engine_windows\\)")
  set(_expect_private "tarnik_kind_engine ->[ \t\r\n]+tarnik_core_engine_windows\\)")
  set(_expect_undeclared "tarnik_plain_area ->[ \t\r\n]+tarnik_shell_windows\\)")
  foreach(_case clean direct through private undeclared)
    add_test(NAME cmake_engine_check.${_case}
             COMMAND "${CMAKE_COMMAND}" -S "${PROJECT_SOURCE_DIR}/cmake/tests/engine_check"
                     -B "${CMAKE_BINARY_DIR}/engine_check/${_case}" -DCASE=${_case})
    set_tests_properties(cmake_engine_check.${_case} PROPERTIES PASS_REGULAR_EXPRESSION "${_expect_${_case}}")
  endforeach()
endfunction()
