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
