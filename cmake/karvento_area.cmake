# The areas of the program and what each one builds on.
#
#   karvento_area(<name> [DEPS [PUBLIC|PRIVATE] <area>...] [UI_DEPS [PUBLIC|PRIVATE] <area>...])
#   karvento_area(<name> WIDGETS [UI_DEPS [PUBLIC|PRIVATE] <area>...])
#
# src/<name>/*.cpp is the core library kv_<name> (QtCore + QtGui, no widgets);
# src/<name>/ui/*.cpp its widget part kv_<name>_ui, which builds on the core.
# With WIDGETS the area is widgets only (the shell): src/<name>/*.cpp is kv_<name>.
# Each tests/<name>/<stem>.cpp is a test linked with the core library, each
# tests/<name>/ui/<stem>.cpp one linked with the widget part.
#
# DEPS are the areas whose core the core library uses; the widget part may use
# them too. UI_DEPS are the further areas the widget part uses: it links their
# widget part, which brings their core along. A dependency is PUBLIC (the
# default, like target_link_libraries) when this part's headers include its
# headers, PRIVATE when only the .cpp files do.
#
# Every declaration is also written to <build>/architecture/areas.json, which
# the test architecture_layering (tests/architecture) compares with the
# #include lines of src/: the declarations are exactly what the code uses.

# KARVENTO_TESTS_ONLY builds what ctest runs and nothing more: no benchmarks,
# no tools that no test starts. The sanitized round (scripts/test-sanitized.sh)
# sets it, since its build exists only for the tests.
option(KARVENTO_TESTS_ONLY "Build only what the tests need (no benchmarks, no unused tools)" OFF)

set(KARVENTO_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
  "KARVENTO_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "KARVENTO_PROGRAM_DIR=${KARVENTO_PROGRAM_DIR}")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/xdg-runtime")
file(CHMOD "${CMAKE_BINARY_DIR}/xdg-runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The home folder test gets, into out. A JVM takes user.home from the user
# database, not from HOME: a test that starts java itself passes
# -Duser.home=<this folder> (the program's own JVMs take it from HOME).
function(karvento_test_home out test)
  set(${out} "${CMAKE_BINARY_DIR}/test-homes/${test}" PARENT_SCOPE)
endfunction()

# Every test of the current directory gets a home, configuration, data and
# cache folder of its own under <build>/test-homes/<test>: nothing a test runs
# reaches the user's settings or recent list. Called at the end of each
# CMakeLists.txt that adds tests.
function(karvento_isolate_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    karvento_test_home(home ${test})
    file(MAKE_DIRECTORY "${home}/config" "${home}/data" "${home}/cache")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
      "HOME=${home}" "XDG_CONFIG_HOME=${home}/config" "XDG_DATA_HOME=${home}/data" "XDG_CACHE_HOME=${home}/cache")
  endforeach()
endfunction()

# Precompiled headers. Every translation unit parses much the same Qt headers,
# and <QtTest> brings the whole of QtCore; cmake/precompiled.h holds them. A
# precompiled header is only valid for the compile flags it was made with, so
# one small donor target per kind of target (core, widgets, tests, widget
# tests) makes it and the others reuse it: a handful per build instead of one
# per target. GCC checks the reuse (-Winvalid-pch, an error with -Werror).
# KARVENTO_PCH=OFF compiles without, e.g. to check that every file includes
# what it uses.
option(KARVENTO_PCH "Precompile the common Qt headers once per kind of target" ON)
set(KARVENTO_PCH_HEADER "${CMAKE_CURRENT_LIST_DIR}/precompiled.h")
set(KARVENTO_PCH_SOURCE "${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp")

# The Qt modules whose compile flags <target> gets through what it links,
# e.g. "Core;Gui;Widgets" or "Core;Gui;Network", into <out>. Link-only
# dependencies bring no flags.
function(_karvento_qt_modules out target)
  set(modules "")
  set(seen "")
  get_target_property(todo ${target} LINK_LIBRARIES)
  if(NOT todo)
    set(todo "")
  endif()
  while(todo)
    list(POP_FRONT todo item)
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${item}")
    if(item MATCHES "^Qt6::(Core|Gui|Widgets|Test|Network)$")
      list(APPEND modules ${CMAKE_MATCH_1})
    endif()
    get_target_property(next "${item}" INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND todo ${next})
    endif()
  endwhile()
  set(${out} "${modules}" PARENT_SCOPE)
endfunction()

# Gives <target> the precompiled headers of its kind, made by that kind's
# donor; a target of an unknown kind (no QtGui, other Qt modules) goes without.
function(karvento_precompile target)
  if(NOT KARVENTO_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR KARVENTO_FUZZ)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  _karvento_qt_modules(modules ${target})
  if(NOT "Core" IN_LIST modules OR NOT "Gui" IN_LIST modules)
    return()
  endif()
  # QtNetwork defines a macro the donors lack: GCC would refuse their header.
  # A test is made before it links QtNetwork, so its name is listed instead.
  get_property(network_targets GLOBAL PROPERTY KARVENTO_NETWORK_TARGETS)
  if("Network" IN_LIST modules OR target IN_LIST network_targets)
    return()
  endif()
  set(libraries Qt6::Core Qt6::Gui)
  set(kind core)
  if("Widgets" IN_LIST modules)
    list(APPEND libraries Qt6::Widgets)
    set(kind widgets)
  endif()
  if("Test" IN_LIST modules)
    # QtTest's macros carry the test's folder, which the header must match:
    # the few tests outside the top folder would each need a donor of their
    # own, which costs more than it saves them.
    get_target_property(directory ${target} SOURCE_DIR)
    if(NOT directory STREQUAL CMAKE_SOURCE_DIR)
      return()
    endif()
    list(APPEND libraries Qt6::Test)
    set(kind test_${kind})
  endif()
  # mocs_compilation.cpp, which AUTOMOC generates, is empty unless a listed
  # header declares a Q_OBJECT (a test includes its own moc file): loading the
  # precompiled header into an empty file would cost more than the file.
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(moc_headers OFF)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      if(EXISTS "${path}")
        file(STRINGS "${path}" declarations REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
        if(declarations)
          set(moc_headers ON)
          break()
        endif()
      endif()
    endif()
  endforeach()
  if(NOT moc_headers)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  set(donor karvento_pch_${kind})
  if(NOT TARGET ${donor})
    add_library(${donor} OBJECT "${KARVENTO_PCH_SOURCE}")
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${donor} PRIVATE ${libraries})
    target_precompile_headers(${donor} PRIVATE "${KARVENTO_PCH_HEADER}")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# At the end of the top directory: the targets made without karvento_area
# (the program, tools/, bench/) get the precompiled headers of their kind.
function(_karvento_precompile_the_rest)
  set(directories "${CMAKE_SOURCE_DIR}")
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(target MATCHES "^karvento_pch_" OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
      get_target_property(own ${target} PRECOMPILE_HEADERS)
      if(NOT reuse AND NOT own)
        karvento_precompile(${target})
      endif()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _karvento_precompile_the_rest)

function(karvento_add_test name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Test)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KARVENTO_TEST_ENV}" TIMEOUT 300)
  karvento_precompile(${name})
endfunction()

# Splits "[PUBLIC|PRIVATE] area..." into <prefix>_PUBLIC and <prefix>_PRIVATE.
function(_karvento_split_deps prefix)
  set(visibility PUBLIC)
  set(public "")
  set(private "")
  foreach(word IN LISTS ARGN)
    if(word STREQUAL "PUBLIC" OR word STREQUAL "PRIVATE")
      set(visibility ${word})
    elseif(visibility STREQUAL "PUBLIC")
      list(APPEND public ${word})
    else()
      list(APPEND private ${word})
    endif()
  endforeach()
  set(${prefix}_PUBLIC "${public}" PARENT_SCOPE)
  set(${prefix}_PRIVATE "${private}" PARENT_SCOPE)
endfunction()

# A static library of the sources, or an interface library when there is no .cpp.
function(_karvento_library target)
  set(cpp ${ARGN})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
  endif()
endfunction()

# Links <target> with libraries; PRIVATE ones become INTERFACE for an interface library.
function(_karvento_link target visibility)
  if(NOT ARGN)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(visibility INTERFACE)
  endif()
  target_link_libraries(${target} ${visibility} ${ARGN})
endfunction()

function(karvento_area name)
  cmake_parse_arguments(A "WIDGETS" "" "DEPS;UI_DEPS" ${ARGN})
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "karvento_area(${name}): unknown arguments ${A_UNPARSED_ARGUMENTS}")
  endif()
  if(A_WIDGETS AND A_DEPS)
    message(FATAL_ERROR "karvento_area(${name} WIDGETS): a widgets-only area has UI_DEPS only")
  endif()
  _karvento_split_deps(deps ${A_DEPS})
  _karvento_split_deps(ui_deps ${A_UI_DEPS})
  list(TRANSFORM deps_PUBLIC PREPEND kv_ OUTPUT_VARIABLE core_public)
  list(TRANSFORM deps_PRIVATE PREPEND kv_ OUTPUT_VARIABLE core_private)
  list(TRANSFORM ui_deps_PUBLIC REPLACE "(.+)" "kv_\\1_ui" OUTPUT_VARIABLE ui_public)
  list(TRANSFORM ui_deps_PRIVATE REPLACE "(.+)" "kv_\\1_ui" OUTPUT_VARIABLE ui_private)

  file(GLOB core_src CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  file(GLOB core_hdr CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.h")
  _karvento_library(kv_${name} ${core_src} ${core_hdr})
  if(A_WIDGETS)
    set(widgets_target kv_${name})
  else()
    _karvento_link(kv_${name} PUBLIC Qt6::Core Qt6::Gui ${core_public})
    _karvento_link(kv_${name} PRIVATE ${core_private})
    file(GLOB ui_src CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/ui/*.cpp")
    file(GLOB ui_hdr CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/ui/*.h")
    set(widgets_target kv_${name}_ui)
    _karvento_library(kv_${name}_ui ${ui_src} ${ui_hdr})
    _karvento_link(kv_${name}_ui PUBLIC kv_${name})
  endif()
  _karvento_link(${widgets_target} PUBLIC Qt6::Widgets ${ui_public})
  _karvento_link(${widgets_target} PRIVATE ${ui_private})

  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp")
  foreach(t IN LISTS tests)
    get_filename_component(stem "${t}" NAME_WE)
    karvento_add_test(test_${name}_${stem} "${t}" kv_${name})
  endforeach()
  file(GLOB ui_tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${name}/ui/*.cpp")
  foreach(t IN LISTS ui_tests)
    get_filename_component(stem "${t}" NAME_WE)
    karvento_add_test(test_${name}_ui_${stem} "${t}" ${widgets_target})
  endforeach()

  # The declaration, for the layering test.
  set(entry "{}")
  foreach(key IN ITEMS deps_PUBLIC deps_PRIVATE ui_deps_PUBLIC ui_deps_PRIVATE)
    set(array "[]")
    foreach(dep IN LISTS ${key})
      string(JSON n LENGTH "${array}")
      string(JSON array SET "${array}" ${n} "\"${dep}\"")
    endforeach()
    string(TOLOWER "${key}" json_key)
    string(JSON entry SET "${entry}" "${json_key}" "${array}")
  endforeach()
  if(A_WIDGETS)
    string(JSON entry SET "${entry}" "widgets_only" "true")
  else()
    string(JSON entry SET "${entry}" "widgets_only" "false")
  endif()
  get_property(areas GLOBAL PROPERTY KARVENTO_AREAS_JSON)
  if(NOT areas)
    set(areas "{}")
  endif()
  string(JSON areas SET "${areas}" "${name}" "${entry}")
  set_property(GLOBAL PROPERTY KARVENTO_AREAS_JSON "${areas}")
endfunction()

# At the end of the top directory: <build>/architecture/areas.json holds every
# area's declaration and the folder of Qt's widget headers.
function(_karvento_write_areas)
  get_property(areas GLOBAL PROPERTY KARVENTO_AREAS_JSON)
  get_target_property(qt_widget_dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  set(widget_headers "")
  foreach(dir IN LISTS qt_widget_dirs)
    get_filename_component(dir_name "${dir}" NAME)
    if(dir_name STREQUAL "QtWidgets")
      set(widget_headers "${dir}")
    endif()
  endforeach()
  if(NOT widget_headers)
    message(FATAL_ERROR "The folder of Qt's widget headers is not among ${qt_widget_dirs}")
  endif()
  set(json "{}")
  string(JSON json SET "${json}" "source_dir" "\"${CMAKE_SOURCE_DIR}/src\"")
  string(JSON json SET "${json}" "qt_widgets_include_dir" "\"${widget_headers}\"")
  string(JSON json SET "${json}" "areas" "${areas}")
  file(WRITE "${CMAKE_BINARY_DIR}/architecture/areas.json" "${json}\n")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _karvento_write_areas)
