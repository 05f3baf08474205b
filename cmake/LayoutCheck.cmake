# The layers, checked over every #include line of the source tree:
#
#   platform/   includes only platform/; its core (outside sdl/, headless/ and curl/) no backend
#   shared/     includes only shared/ and the standard library
#   data/       includes only data/, shared/ and platform/
#   game code   (shared, data, race, props, ui, services, outcome) includes no backend of ours,
#               no scene and no library but the standard library and glm: SDL, GL, curl,
#               nettle and the JSON library are reached through platform/
#   view, art   code in a view/ or art/ folder is included only by view or art code and by the
#               scenes (app/, scenes/), never by the rules
#
# Usage: cmake -DSOURCE_DIR=<folder holding src/> -P cmake/LayoutCheck.cmake
# Every include that breaks a rule is listed; the exit status is non-zero when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "LayoutCheck: pass -DSOURCE_DIR=<the folder holding src/>")
endif()

set(game_folders shared data race props ui services outcome)
set(scene_folders app scenes)
set(standard_header "^[a-z_0-9]+$")
set(view_path "(^|/)(view|art)/")
set(backend_path "^platform/(sdl|headless|curl)/")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
list(SORT files)
set(problems 0)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" top "${file}")
  set(is_view FALSE)
  if(file MATCHES "${view_path}")
    set(is_view TRUE)
  endif()
  set(is_game FALSE)
  if(top IN_LIST game_folders)
    set(is_game TRUE)
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    set(included "${CMAKE_MATCH_2}")
    string(REGEX MATCH "^[^/]+" included_top "${included}")
    set(rule "")
    if(quoted)
      if(top STREQUAL "platform" AND NOT included_top STREQUAL "platform")
        set(rule "platform/ includes only platform/")
      elseif(top STREQUAL "platform" AND NOT file MATCHES "${backend_path}" AND included MATCHES "${backend_path}")
        set(rule "the engine's core includes no backend")
      elseif(top STREQUAL "shared" AND NOT included_top STREQUAL "shared")
        set(rule "shared/ includes only shared/ and the standard library")
      elseif(top STREQUAL "data" AND NOT included_top MATCHES "^(data|shared|platform)$")
        set(rule "data/ includes only data/, shared/ and platform/")
      elseif(is_game AND included MATCHES "${backend_path}")
        set(rule "game code includes no backend")
      elseif(is_game AND included_top IN_LIST scene_folders)
        set(rule "game code includes no scene: the scenes include the game")
      elseif(included MATCHES "${view_path}" AND NOT is_view AND NOT top IN_LIST scene_folders)
        set(rule "view and art code is included only by view and art code and the scenes")
      endif()
    elseif(top STREQUAL "shared" AND NOT included MATCHES "${standard_header}")
      set(rule "shared/ includes only shared/ and the standard library")
    elseif(is_game AND NOT included MATCHES "${standard_header}" AND NOT included MATCHES "^glm/")
      set(rule "game code reaches libraries other than the standard library and glm through platform/")
    endif()
    if(rule)
      message("src/${file}: ${line}: ${rule}")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(problems GREATER 0)
  message(FATAL_ERROR "LayoutCheck: ${problems} include(s) break the layers")
endif()
message(STATUS "LayoutCheck: the includes of ${count} files keep the layers")
