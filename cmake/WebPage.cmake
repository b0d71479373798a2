# rs_web_page(TARGET): links TARGET as a web page (emscripten): TARGET.html
# (engine/app/web/shell.html, copied: the emscripten in Debian fails to
# minify a page it writes itself), its script TARGET.js and wasm, a worker
# script for the threads, and TARGET.data with what the game reads from disk, at the paths
# an installed game has (share/roadsiege/, see engine::Paths):
#   - assets/Resources,
#   - the generated art and sound of a native build
#     (ROADSIEGE_WEB_GENERATED_ASSETS: that build's assets/ folder),
#   - the two DejaVu fonts at their Debian paths.
set(ROADSIEGE_WEB_GENERATED_ASSETS "" CACHE PATH "A native build's generated assets/ folder (art/, audio/)")
set(ROADSIEGE_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "The folder of DejaVuSans.ttf")

function(rs_web_page target)
  set(gen ${ROADSIEGE_WEB_GENERATED_ASSETS})
  if(NOT EXISTS ${gen}/art/manifest.json OR NOT EXISTS ${gen}/audio/manifest.json)
    message(FATAL_ERROR "ROADSIEGE_WEB_GENERATED_ASSETS must name a folder with art/ and audio/ (got '${gen}')")
  endif()
  set(web ${CMAKE_SOURCE_DIR}/engine/app/web)
  set(fonts ${ROADSIEGE_WEB_FONT_DIR})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # Frames may grow the heap (a battle's soldiers, decoded atlases).
    "SHELL:-s INITIAL_MEMORY=268435456" "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s MAXIMUM_MEMORY=1073741824"
    # The picture and sound workers start before main(): a thread asked
    # for later would only start once the frame gives control back.
    "SHELL:-s PTHREAD_POOL_SIZE=4"
    "SHELL:-s EXPORTED_FUNCTIONS=_main,_roadsiege_state"
    # SDL's sound and joystick code call these page functions (named in a
    # file: their names begin with a dollar, which no build tool leaves alone).
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/page_functions.json"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,IDBFS"
    "SHELL:-s MIN_WEBGL_VERSION=1" "SHELL:-s MAX_WEBGL_VERSION=2"
    -lidbfs.js
    "SHELL:--pre-js ${web}/page.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/Resources@/share/roadsiege/Resources"
    "SHELL:--preload-file ${gen}/art@/share/roadsiege/art"
    "SHELL:--preload-file ${gen}/audio@/share/roadsiege/audio"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    # The art's review sheets stay in the build.
    "SHELL:--exclude-file *contact_*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/page.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/shell.html $<TARGET_FILE_DIR:${target}>/${target}.html VERBATIM)
endfunction()
