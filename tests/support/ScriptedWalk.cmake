# Plays the script WALK (through EMULATOR when one is given) with ARGS on the fresh data folder
# FOLDER and expects it to end with status 0 and its log to match each pattern of the list
# EXPECT_TEXT (summaries go to the standard output, log lines to the error output); then, when AFTER
# is given, starts the game again on the same folder with AFTER_ARGS and the script AFTER, whose
# expectations read the profile the first run left.
file(REMOVE_RECURSE "${FOLDER}")
execute_process(COMMAND ${EMULATOR} "${EXE}" --headless --script "${WALK}" --data-dir "${FOLDER}" ${ARGS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the walk ended with status ${status}\n${out}\n${err}")
endif()
foreach(pattern IN LISTS EXPECT_TEXT)
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "the walk's output does not match '${pattern}':\n${out}\n${err}")
  endif()
endforeach()
if(AFTER)
  execute_process(COMMAND ${EMULATOR} "${EXE}" --headless --script "${AFTER}" --data-dir "${FOLDER}" ${AFTER_ARGS}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "after a restart, the profile is not what the walk left (status ${status})\n${out}\n${err}")
  endif()
endif()
