# gulmora_module(NAME [FOLDER DIR] [EXCLUDE SUB...] DEPS ...): a static library gulmora_NAME from every .cpp
# under DIR/ (NAME/ by default), leaving out the subfolders EXCLUDE names (a floor of their own).
# A folder without sources yet gives an interface library, so the layering stays in place.
# Only top folders (no FOLDER) take part in the test-suite search; a test folder tests/TOP/SUB links
# gulmora_TOP_SUB when such a library exists.
add_library(gulmora_all INTERFACE)
set(GULMORA_MODULES "" CACHE INTERNAL "")

function(gulmora_module name)
  cmake_parse_arguments(ARG "" "FOLDER" "DEPS;EXCLUDE" ${ARGN})
  set(folder ${name})
  if(ARG_FOLDER)
    set(folder ${ARG_FOLDER})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/${sub}/")
  endforeach()
  if(sources)
    add_library(gulmora_${name} STATIC ${sources})
    target_include_directories(gulmora_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(gulmora_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(gulmora_${name} INTERFACE)
    target_include_directories(gulmora_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(gulmora_${name} INTERFACE ${ARG_DEPS})
  endif()
  target_link_libraries(gulmora_all INTERFACE gulmora_${name})
  if(NOT ARG_FOLDER)
    set(GULMORA_MODULES ${GULMORA_MODULES} ${name} CACHE INTERNAL "")
  endif()
endfunction()

# One test executable per source folder: tests/TOP/SUB/**/*.cpp -> test_TOP_SUB, linked with gulmora_TOP
# (tests/TOP/*.cpp -> test_TOP);
# tests/app/*.cpp -> test_app, which also gets the path of the gulmora binary. Every test is registered with CTest.
function(gulmora_test_suite target lib sources)
  add_executable(${target} ${sources} $<TARGET_OBJECTS:gulmora_test_support>)
  target_link_libraries(${target} PRIVATE ${lib} GTest::gtest_main GTest::gmock PkgConfig::HTTPLIB)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE GULMORA_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    # One variable only: a list here loses all but its first entry. scripts/test sets the SDL drivers.
    # Each test process also moves to a data folder of its own (tests/support/IsolatedDataFolder.cpp).
    PROPERTIES ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/testdata")
endfunction()

function(gulmora_test_suites)
  # The suites' shared support is compiled once for all of them.
  add_library(gulmora_test_support OBJECT ${CMAKE_SOURCE_DIR}/tests/support/IsolatedDataFolder.cpp)
  target_link_libraries(gulmora_test_support PRIVATE gulmora_engine GTest::gtest)
  foreach(top IN LISTS GULMORA_MODULES)
    # A floor with one room (startup) keeps its tests directly in tests/TOP: one suite test_TOP.
    file(GLOB direct CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${top}/*.cpp)
    if(direct)
      gulmora_test_suite(test_${top} gulmora_${top} "${direct}")
    endif()
    file(GLOB subs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${top}/*)
    foreach(sub IN LISTS subs)
      if(NOT IS_DIRECTORY ${sub})
        continue()
      endif()
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${sub}/*.cpp)
      if(sources)
        get_filename_component(subname ${sub} NAME)
        set(lib gulmora_${top})
        if(TARGET gulmora_${top}_${subname})
          set(lib gulmora_${top}_${subname})
        endif()
        gulmora_test_suite(test_${top}_${subname} ${lib} "${sources}")
      endif()
    endforeach()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/app/*.cpp)
  if(sources)
    gulmora_test_suite(test_app gulmora_app "${sources}")
    # A cross-built binary is started through the same emulator that runs the tests.
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " launcher)
    target_compile_definitions(test_app PRIVATE GULMORA_BINARY="$<TARGET_FILE:gulmora>"
                                                GULMORA_BINARY_LAUNCHER="${launcher}")
    add_dependencies(test_app gulmora gulmora-tools)
  endif()
endfunction()

# bench/NAME.cpp -> bench_NAME, linked with every library and Google Benchmark's main.
function(gulmora_benchmarks)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(stem ${src} NAME_WE)
    add_executable(bench_${stem} ${src})
    # The stage benchmarks build the home scene as the game does; the process benchmark runs the game itself.
    target_link_libraries(bench_${stem} PRIVATE gulmora_app benchmark::benchmark_main)
    target_compile_definitions(bench_${stem} PRIVATE GULMORA_EXECUTABLE="$<TARGET_FILE:gulmora>")
    add_dependencies(bench_${stem} gulmora)
  endforeach()
endfunction()

# fuzz/FLOOR/NAME.cpp -> fuzz_NAME, a libFuzzer target linked with that floor's library (GULMORA_FUZZ, clang
# only), so that the targets of the lower floors are ready before the whole game is built.
function(gulmora_fuzz_targets)
  file(GLOB floors LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*)
  foreach(floor IN LISTS floors)
    get_filename_component(floorname ${floor} NAME)
    if(NOT IS_DIRECTORY ${floor} OR NOT TARGET gulmora_${floorname})
      continue()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${floor}/*.cpp)
    foreach(src IN LISTS sources)
      get_filename_component(stem ${src} NAME_WE)
      add_executable(fuzz_${stem} ${src} ${CMAKE_SOURCE_DIR}/fuzz/support/FuzzSupport.cpp)
      target_include_directories(fuzz_${stem} PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(fuzz_${stem} PRIVATE gulmora_${floorname})
      target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
    endforeach()
  endforeach()
endfunction()
