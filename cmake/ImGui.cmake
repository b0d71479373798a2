# Dear ImGui. A web build compiles it from the source tree it is given
# (ROADSIEGE_IMGUI_SOURCE_DIR, Debian's source package unpacked by
# scripts/build-web), with its own stb copies, as upstream ships it.
if(EMSCRIPTEN)
  set(ROADSIEGE_IMGUI_SOURCE_DIR "" CACHE PATH "Dear ImGui's source tree (web builds)")
  set(d ${ROADSIEGE_IMGUI_SOURCE_DIR})
  if(NOT EXISTS ${d}/imgui.cpp)
    message(FATAL_ERROR "ROADSIEGE_IMGUI_SOURCE_DIR must name Dear ImGui's source tree (got '${d}')")
  endif()
  add_library(rs_imgui STATIC ${d}/imgui.cpp ${d}/imgui_draw.cpp ${d}/imgui_tables.cpp ${d}/imgui_widgets.cpp
              ${d}/imgui_demo.cpp ${d}/backends/imgui_impl_sdl.cpp ${d}/backends/imgui_impl_sdlrenderer.cpp)
  target_include_directories(rs_imgui SYSTEM PUBLIC ${d} ${d}/backends)
  target_link_libraries(rs_imgui PUBLIC PkgConfig::SDL2)
  target_compile_options(rs_imgui PRIVATE -w)
  return()
endif()

# Dear ImGui from Debian's libimgui-dev: one static library that already holds
# the SDL2 platform and SDL renderer backends.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
add_library(rs_imgui INTERFACE)
target_include_directories(rs_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
# Debian builds ImGui against the system stb (font packing and rasterising).
find_library(STB_LIBRARY NAMES stb REQUIRED)
target_link_libraries(rs_imgui INTERFACE ${IMGUI_LIBRARY} ${STB_LIBRARY} PkgConfig::SDL2)
# The SDL renderer backend is not in the library; Debian ships its source with the examples.
find_file(IMGUI_SDLRENDERER_SRC imgui_impl_sdlrenderer.cpp
  PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH REQUIRED)
add_library(rs_imgui_sdlrenderer STATIC ${IMGUI_SDLRENDERER_SRC})
target_include_directories(rs_imgui_sdlrenderer SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(rs_imgui_sdlrenderer PUBLIC PkgConfig::SDL2)
target_compile_options(rs_imgui_sdlrenderer PRIVATE -w)
target_link_libraries(rs_imgui INTERFACE rs_imgui_sdlrenderer)
