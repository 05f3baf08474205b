# Runs EXE with ARGS (through EMULATOR when one is given) and checks its exit status,
# optionally that its output mentions EXPECT_TEXT and that it left EXPECT_FILE behind.
# FRESH_DIR is emptied first.
if(FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
execute_process(COMMAND ${EMULATOR} "${EXE}" ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\n${out}\n${err}")
endif()
if(EXPECT_TEXT AND NOT "${out}${err}" MATCHES "${EXPECT_TEXT}")
  message(FATAL_ERROR "output does not mention '${EXPECT_TEXT}':\n${out}\n${err}")
endif()
if(EXPECT_FILE AND NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "${EXPECT_FILE} was not written\n${out}\n${err}")
endif()
