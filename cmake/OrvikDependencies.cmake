# Every dependency comes from a Debian package that tools/setup.sh installs.
find_package(PkgConfig REQUIRED)

find_package(glm REQUIRED)
add_library(orvik::glm INTERFACE IMPORTED)
target_link_libraries(orvik::glm INTERFACE glm::glm)
target_compile_definitions(orvik::glm INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)

find_package(nlohmann_json 3.10 REQUIRED)
add_library(orvik::json INTERFACE IMPORTED)
target_link_libraries(orvik::json INTERFACE nlohmann_json::nlohmann_json)

pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
add_library(orvik::nettle INTERFACE IMPORTED)
target_link_libraries(orvik::nettle INTERFACE PkgConfig::NETTLE)

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(orvik::stb INTERFACE IMPORTED)
target_link_libraries(orvik::stb INTERFACE PkgConfig::STB)

# The web client's transfers. A cross build without the target's libcurl goes without: its game
# has no network, which is what an empty address gives anyway.
if(CMAKE_CROSSCOMPILING)
  pkg_check_modules(CURL IMPORTED_TARGET libcurl)
else()
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl>=7.85)
endif()
if(CURL_FOUND)
  add_library(orvik::curl INTERFACE IMPORTED)
  target_link_libraries(orvik::curl INTERFACE PkgConfig::CURL)
  add_library(orvik::curl_header INTERFACE IMPORTED)
  target_include_directories(orvik::curl_header INTERFACE ${CURL_INCLUDE_DIRS})
endif()

if(ORVIK_WINDOW)
  # The window opens SDL when it is first made (SdlLibrary), so the game takes only its header;
  # a test that calls SDL itself links it.
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  add_library(orvik::sdl_header INTERFACE IMPORTED)
  target_include_directories(orvik::sdl_header INTERFACE ${SDL2_INCLUDE_DIRS})
  target_compile_options(orvik::sdl_header INTERFACE ${SDL2_CFLAGS_OTHER})
  add_library(orvik::sdl INTERFACE IMPORTED)
  target_link_libraries(orvik::sdl INTERFACE PkgConfig::SDL2)
  # The sound card opens SDL_mixer when it starts (SdlMixerLibrary), so the game takes only its
  # header; a test that looks inside the mixer links it.
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  add_library(orvik::sdl_mixer_header INTERFACE IMPORTED)
  target_include_directories(orvik::sdl_mixer_header INTERFACE ${SDL2_MIXER_INCLUDE_DIRS})
  add_library(orvik::sdl_mixer INTERFACE IMPORTED)
  target_link_libraries(orvik::sdl_mixer INTERFACE PkgConfig::SDL2_MIXER)
  pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
  add_library(orvik::gles INTERFACE IMPORTED)
  target_link_libraries(orvik::gles INTERFACE PkgConfig::GLES)
endif()

if(ORVIK_TESTS)
  find_package(GTest REQUIRED)
  # The loopback server the web client's tests talk to; the game never links it.
  if(CURL_FOUND)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    add_library(orvik::httplib INTERFACE IMPORTED)
    target_link_libraries(orvik::httplib INTERFACE PkgConfig::HTTPLIB)
  endif()
endif()
if(ORVIK_BENCH)
  find_package(benchmark REQUIRED)
endif()
