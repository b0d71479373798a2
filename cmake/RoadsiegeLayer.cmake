# rs_layer(NAME DIR d1 [d2...] [EXCLUDE x1...] DEPS lib...)
# Makes one static library from every .cpp below the given folders, leaving out
# the excluded sub-folders (another layer lives there), and links what DEPS
# names. Every layer finds its headers from the one source root, so the
# compiler alone would let any layer include any other: the link lines say
# which layers a layer may use, and the test layer_includes
# (cmake/CheckLayerIncludes.cmake) fails on an #include that they do not allow.
# rs_layer records the layer's folders for it (rs_write_layer_table).
function(rs_layer name)
  cmake_parse_arguments(A "" "" "DIR;EXCLUDE;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${A_DIR})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  foreach(x ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${x}/")
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_target_properties(${name} PROPERTIES RS_LAYER_DIRS "${A_DIR}" RS_LAYER_EXCLUDE "${A_EXCLUDE}")
  set_property(GLOBAL APPEND PROPERTY RS_LAYERS ${name})
endfunction()

# rs_test(NAME DIR dir... DEPS libs... [RUNS_PROGRAMS]): one GoogleTest
# executable from the folders tests/<dir>. Every test case is its own CTest
# entry, NAME.Suite.Case (NAME.Instance/Suite.Case/Name for parameterised
# ones, NAME.Suite.Case<Type> for typed ones), so ctest -j spreads
# the cases of one executable over the cores and --schedule-random shuffles
# them all. The entries are found by listing the executable's tests when ctest
# starts (PRE_TEST), under ctest's environment (the sanitizer options too),
# and listed again after every rebuild. One more entry, NAME.InOneProcess,
# runs the cases in one process in shuffled order, so a case that leaves
# state behind for the next still fails; it leaves out the suites that run
# the programs (*EndToEnd*, *Executable*), which have their entries, and is
# not made for an executable whose cases all run programs (RUNS_PROGRAMS).
function(rs_test name)
  cmake_parse_arguments(A "RUNS_PROGRAMS" "" "DIR;DEPS" ${ARGN})
  set(s)
  foreach(d ${A_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND s ${found})
  endforeach()
  if(NOT s)
    return()
  endif()
  # The shared main and helpers, compiled once for every executable.
  if(NOT TARGET rs_test_support)
    add_library(rs_test_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp
                                       ${CMAKE_CURRENT_SOURCE_DIR}/support/TestEnvironment.cpp)
    target_link_libraries(rs_test_support PUBLIC rs_core GTest::gtest)
    target_include_directories(rs_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(rs_test_support PUBLIC
      RS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" RS_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
      RS_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  endif()
  add_executable(${name} ${s})
  target_link_libraries(${name} PRIVATE ${A_DEPS} rs_test_support GTest::gtest GTest::gmock)
  # A case that runs past its limit is stuck: the slowest take a few seconds,
  # three to five times that under the sanitizers.
  if(ROADSIEGE_SANITIZE)
    set(timeout 60)
  else()
    set(timeout 30)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name}
    TEST_PREFIX ${name}.
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${timeout})
  if(NOT A_RUNS_PROGRAMS)
    add_test(NAME ${name}.InOneProcess
             COMMAND ${name} --gtest_shuffle --gtest_brief=1 --gtest_filter=-*EndToEnd*:*Executable*)
    set_tests_properties(${name}.InOneProcess PROPERTIES TIMEOUT ${timeout})
  endif()
endfunction()
