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

# rs_test(NAME DIR dir... DEPS libs...): one GoogleTest executable from the
# folders tests/<dir>, run by CTest with the tests shuffled inside the process.
function(rs_test name)
  cmake_parse_arguments(A "" "" "DIR;DEPS" ${ARGN})
  set(s)
  foreach(d ${A_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND s ${found})
  endforeach()
  if(NOT s)
    return()
  endif()
  add_executable(${name} ${s} ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/TestEnvironment.cpp)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    RS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" RS_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    RS_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()
