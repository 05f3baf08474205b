# Races one level (ARGS) with one seed at 30, 60 and 144 frames a second, each in a fresh data
# folder, and requires the three summary lines to be identical: the rules count fixed steps,
# never frames.
set(game ${EMULATOR} "${EXE}")
set(lines "")
foreach(rate 30 60 144)
  file(REMOVE_RECURSE "${FOLDER}-${rate}")
  execute_process(COMMAND ${game} --headless --autoplay ${ARGS} --seed 3 --frame-rate ${rate}
                          --data-dir "${FOLDER}-${rate}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^{\"level\"")
    message(FATAL_ERROR "the race at ${rate} frames a second ended with ${status}: ${out}")
  endif()
  list(APPEND lines "${out}")
endforeach()
list(GET lines 0 first)
foreach(line ${lines})
  if(NOT line STREQUAL first)
    message(FATAL_ERROR "the frame rate changed the race:\n${lines}")
  endif()
endforeach()
