# cmake -DTABLE=<build>/layer_table.cmake -P cmake/CheckLayerIncludes.cmake
#
# Fails when an #include crosses a layer boundary that the link lines do not
# allow. The table (written at configure time by rs_write_layer_table) names
# each layer's folders and everything each layer and each other target links.
#
# - A file of a layer (every .h/.hpp/.cpp below the layer's folders, less the
#   excluded sub-folders) may include files of its own layer and of the layers
#   it links, directly or through them, and nothing else of the tree.
# - A file of another target (tests, benchmarks, fuzz targets, tools, the
#   executables) may include the layers that target links and files of no
#   layer (its own helpers), whose includes are checked for it in turn.
# - The SDL and Dear ImGui headers are allowed only where SDL2 or ImGui is
#   linked, so the battle model and the layers under it stay SDL-free.
#
# Includes are resolved as the compiler does: a quoted name next to the
# including file first, then the target's include folders, then the source
# root (where every layer's headers are found).
cmake_minimum_required(VERSION 3.20)

if(NOT TABLE OR NOT EXISTS "${TABLE}")
  message(FATAL_ERROR "CheckLayerIncludes: no layer table (-DTABLE=...); configure the build first")
endif()
include("${TABLE}")

set(FAULTS)

# The layer a path (relative to the source root) belongs to, or empty: the
# layer with the longest folder holding it, unless that layer excludes it.
function(rs_owner rel out)
  set(best)
  set(bestLength -1)
  foreach(layer ${RS_LAYERS})
    foreach(d ${RS_LAYER_${layer}_DIRS})
      string(LENGTH "${d}" n)
      if(rel MATCHES "^${d}/" AND n GREATER bestLength)
        set(excluded FALSE)
        foreach(x ${RS_LAYER_${layer}_EXCLUDE})
          if(rel MATCHES "^${x}/")
            set(excluded TRUE)
          endif()
        endforeach()
        if(NOT excluded)
          set(best ${layer})
          set(bestLength ${n})
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Resolves one include of `file`: sets `out` to the path relative to the
# source root of the file it names inside the tree, or empty for a header
# from outside (the system, SDL, the build folder).
function(rs_resolve file name quoted incdirs out)
  set(candidates)
  if(quoted)
    get_filename_component(here "${file}" DIRECTORY)
    list(APPEND candidates "${here}")
  endif()
  list(APPEND candidates ${incdirs} "${RS_SOURCE_DIR}")
  foreach(dir ${candidates})
    if(EXISTS "${dir}/${name}" AND NOT IS_DIRECTORY "${dir}/${name}")
      cmake_path(SET found NORMALIZE "${dir}/${name}")
      file(RELATIVE_PATH rel "${RS_SOURCE_DIR}" "${found}")
      string(FIND "${found}" "${RS_BINARY_DIR}/" inBuild)
      if(rel MATCHES "^\\.\\./" OR inBuild EQUAL 0)
        set(${out} "" PARENT_SCOPE)
      else()
        set(${out} "${rel}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Which link-line entry an outside header needs, or empty for any other.
function(rs_external_need name out)
  if(name MATCHES "^SDL2?/" OR name MATCHES "^SDL[A-Za-z0-9_]*\\.h$")
    set(${out} "PkgConfig::SDL2" PARENT_SCOPE)
  elseif(name MATCHES "^(backends/)?imgui")
    set(${out} "rs_imgui" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Checks the includes of `file` for `who` (a layer or another target) whose
# link closure is `links`. For another target, files of no layer are
# followed and checked for it too (`visitedVar` names the global property
# listing what it has seen).
function(rs_check_file file who links isLayer incdirs visitedVar)
  file(RELATIVE_PATH fileRel "${RS_SOURCE_DIR}" "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(faults)
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_2}")
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    rs_resolve("${file}" "${name}" ${quoted} "${incdirs}" rel)
    if(rel STREQUAL "")
      rs_external_need("${name}" need)
      if(need AND NOT need IN_LIST links)
        list(APPEND faults "${fileRel} includes <${name}>, but ${who} does not link ${need}")
      endif()
      continue()
    endif()
    rs_owner("${rel}" owner)
    if(isLayer)
      if(owner STREQUAL "")
        list(APPEND faults "${fileRel} includes ${rel}, which is in no layer")
      elseif(NOT owner STREQUAL who AND NOT owner IN_LIST links)
        list(APPEND faults "${fileRel} includes ${rel} (${owner}), but ${who} does not link ${owner}")
      endif()
    elseif(owner STREQUAL "")
      get_property(visited GLOBAL PROPERTY ${visitedVar})
      if(NOT rel IN_LIST visited)
        set_property(GLOBAL APPEND PROPERTY ${visitedVar} "${rel}")
        rs_check_file("${RS_SOURCE_DIR}/${rel}" ${who} "${links}" FALSE "${incdirs}" ${visitedVar})
        get_property(more GLOBAL PROPERTY RS_CHILD_FAULTS)
        list(APPEND faults ${more})
        set_property(GLOBAL PROPERTY RS_CHILD_FAULTS "")
      endif()
    elseif(NOT owner IN_LIST links)
      list(APPEND faults "${fileRel} includes ${rel} (${owner}), but ${who} does not link ${owner}")
    endif()
  endforeach()
  # A nested call hands its faults up through a property (functions have no
  # return values); the outermost caller collects them.
  set_property(GLOBAL PROPERTY RS_CHILD_FAULTS "${faults}")
endfunction()

set(layerFiles 0)
foreach(layer ${RS_LAYERS})
  foreach(d ${RS_LAYER_${layer}_DIRS})
    file(GLOB_RECURSE files "${RS_SOURCE_DIR}/${d}/*.h" "${RS_SOURCE_DIR}/${d}/*.hpp" "${RS_SOURCE_DIR}/${d}/*.cpp")
    foreach(f ${files})
      file(RELATIVE_PATH rel "${RS_SOURCE_DIR}" "${f}")
      rs_owner("${rel}" owner)
      if(owner STREQUAL layer)
        math(EXPR layerFiles "${layerFiles} + 1")
        rs_check_file("${f}" ${layer} "${RS_LINKS_${layer}}" TRUE "" unused)
        get_property(found GLOBAL PROPERTY RS_CHILD_FAULTS)
        list(APPEND FAULTS ${found})
      endif()
    endforeach()
  endforeach()
endforeach()
if(layerFiles EQUAL 0)
  message(FATAL_ERROR "CheckLayerIncludes: the table names no layer files")
endif()

foreach(t ${RS_TARGETS})
  set_property(GLOBAL PROPERTY RS_VISITED_${t} "")
  foreach(f ${RS_TARGET_${t}_SOURCES})
    if(NOT EXISTS "${f}")
      continue() # gone since the last configure; the next build configures again
    endif()
    rs_check_file("${f}" ${t} "${RS_LINKS_${t}}" FALSE "${RS_TARGET_${t}_INCLUDES}" RS_VISITED_${t})
    get_property(found GLOBAL PROPERTY RS_CHILD_FAULTS)
    list(APPEND FAULTS ${found})
  endforeach()
endforeach()

list(REMOVE_DUPLICATES FAULTS)
list(LENGTH FAULTS count)
if(count GREATER 0)
  foreach(f ${FAULTS})
    message("layering: ${f}")
  endforeach()
  message(FATAL_ERROR "${count} include(s) cross the layers against the link lines")
endif()
message(STATUS "Includes follow the link lines: ${layerFiles} layer files and the sources of "
               "the other targets checked")
