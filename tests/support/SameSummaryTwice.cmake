# Races the same level with the same seed twice, each in a fresh data folder, and requires
# the two summary lines to be identical.
foreach(run 1 2)
  file(REMOVE_RECURSE "${FOLDER}-${run}")
  execute_process(COMMAND "${EXE}" --headless --autoplay --level 5 --seed 11 --data-dir "${FOLDER}-${run}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out${run} ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT out${run} MATCHES "\"finished\":true")
    message(FATAL_ERROR "run ${run} ended with ${status}: ${out${run}}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "the same seed gave two races:\n${out1}${out2}")
endif()
