# The commit the game is built from, for --version: read from git when the build is
# configured. A tree outside a git checkout (a source archive) says so, unless the packager
# names the commit with -DORVIK_COMMIT=....
if(NOT ORVIK_COMMIT)
  set(ORVIK_COMMIT "unknown (not built from a git checkout)")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      OUTPUT_VARIABLE orvik_git_commit OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE orvik_git_status ERROR_QUIET)
    if(orvik_git_status EQUAL 0 AND orvik_git_commit)
      set(ORVIK_COMMIT ${orvik_git_commit})
    endif()
  endif()
endif()
