# Races with ARGS twice, each in a fresh data folder, and requires the two summary lines to
# be identical byte for byte. The first run is EXE (through EMULATOR when one is given); the
# second is OTHER_EXE when one is given, a build of the same tree for another processor,
# otherwise the first again.
set(first ${EMULATOR} "${EXE}")
set(second ${first})
if(OTHER_EXE)
  set(second "${OTHER_EXE}")
endif()
foreach(run first second)
  file(REMOVE_RECURSE "${FOLDER}-${run}")
  execute_process(COMMAND ${${run}} ${ARGS} --data-dir "${FOLDER}-${run}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out_${run} ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT out_${run} MATCHES "\"fingerprint\":")
    message(FATAL_ERROR "the ${run} run ended with ${status}: ${out_${run}}")
  endif()
endforeach()
if(NOT out_first STREQUAL out_second)
  message(FATAL_ERROR "the same seed gave two races:\n${out_first}${out_second}")
endif()
