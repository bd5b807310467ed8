# The web build (emcmake, the `web` preset): the libraries scripts/web-deps built for the
# web, under KORVALIS_WEB_DEPS, named as the desktop build names them; the desktop's
# services (libcurl, the system bus, the keyring, the in-process server) are left out.
set(KORVALIS_WEB_DEPS "" CACHE PATH "The libraries built for the web by scripts/web-deps")
if(NOT IS_DIRECTORY "${KORVALIS_WEB_DEPS}/lib")
  message(FATAL_ERROR "KORVALIS_WEB_DEPS must name the folder scripts/web-deps prints")
endif()
set(web_lib "${KORVALIS_WEB_DEPS}/lib")
set(web_include "${KORVALIS_WEB_DEPS}/include")

function(korvalis_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${web_lib}/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
korvalis_web_library(PkgConfig::SDL2 SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")
korvalis_web_library(PkgConfig::SDL2TTF SDL2_ttf freetype)
korvalis_web_library(PkgConfig::SQLITE3 sqlite3)
korvalis_web_library(PkgConfig::SODIUM sodium)
korvalis_web_library(box2d::box2d box2d)
korvalis_web_library(ZLIB::ZLIB z)
korvalis_web_library(nlohmann_json::nlohmann_json)
# No picture decoder in the page: a linked profile shows the guest picture there.
add_library(PkgConfig::SDL2IMAGE INTERFACE IMPORTED GLOBAL)
# No threads in the page: work that would go to one runs where it is asked for.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The services of the desktop, and the server, have no place in a page.
set(KORVALIS_EXCLUDED_SOURCES
  "/(SecretServiceCredentialStore|DesktopReachability|CurlTextDownload|HttpWorker|DesktopReminders|DesktopHost|LocalBackend|SdlPictureDecoder)\\.cpp$")

# Optimised for size: -Oz makes the wasm a sixth smaller than -O3 (3.9 MB against 4.7 MB,
# 1.12 MB against 1.23 MB in Brotli) and the page still draws 60 frames a second with about
# 1 ms of script a frame; the game's own work takes about 4 times longer (some 55 µs a
# frame of a level under Node against 13 µs), far under a frame. -Os is no better.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# The game throws and catches (its data files, the JSON on the wire); its routines hand
# over from one coroutine to the next by tail calls.
add_compile_options(-fexceptions -mtail-call)
# SDL's sound in the page calls two of the compiler's JavaScript helpers by name (kept in
# a file: their names start with a dollar sign, which no shell passes on unharmed).
file(WRITE "${CMAKE_BINARY_DIR}/web-helpers.json" [=[["$autoResumeAudioContext", "$dynCall"]]=])
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-helpers.json")

# The page (korvalis.html, .js, .wasm and .data: the level tables and the fonts) and the
# headless runner for Node (korvalis-node.js, the machine's files and exit code).
function(korvalis_web_targets)
  set(web "${CMAKE_SOURCE_DIR}/web")
  add_executable(korvalis_page src/app/main.cpp)
  target_link_libraries(korvalis_page PRIVATE korvalis_app)
  file(GLOB game_data CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_target_properties(korvalis_page PROPERTIES OUTPUT_NAME korvalis SUFFIX ".html"
    LINK_DEPENDS "${web}/shell.html;${web}/page.js;${web}/install.js;${game_data}")
  target_link_options(korvalis_page PRIVATE -lidbfs.js "--shell-file=${web}/shell.html" "--pre-js=${web}/page.js"
    "--pre-js=${web}/install.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/data@/data"
    "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 "-sEXPORTED_RUNTIME_METHODS=['FS']" -sENVIRONMENT=web)

  add_executable(korvalis_node src/app/main.cpp)
  target_link_libraries(korvalis_node PRIVATE korvalis_app)
  set_target_properties(korvalis_node PROPERTIES OUTPUT_NAME korvalis-node SUFFIX ".js")
  # The wasm is read from the file system at once (Node's fetch takes no file paths).
  target_link_options(korvalis_node PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)

  # The page laid out for serving in dist/: hashed names, the installed app's manifest and
  # icons (drawn by the Node runner), the service worker, the Brotli and gzip copies.
  set(laid_out "${CMAKE_BINARY_DIR}/dist/korvalis.html")
  add_custom_command(OUTPUT "${laid_out}"
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-dist" "${CMAKE_BINARY_DIR}" "${CMAKE_BINARY_DIR}/dist"
    DEPENDS korvalis_page korvalis_node "${web}/service-worker.js" "${web}/manifest.webmanifest"
      "${CMAKE_SOURCE_DIR}/scripts/web-dist" "${CMAKE_SOURCE_DIR}/scripts/web-icons"
    VERBATIM COMMENT "Laying the page out for serving in dist/")
  add_custom_target(korvalis_web_dist ALL DEPENDS "${laid_out}")
endfunction()
