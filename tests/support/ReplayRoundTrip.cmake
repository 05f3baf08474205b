# Records a race (ARGS, written to race.replay in a fresh data folder) and plays the file
# again headless (REPLAY_ARGS added) on the same data folder. The replay must print the
# recorded race's summary line byte for byte, and leave the profile and last.replay as the
# race left them. With WINDOW the race is recorded in a window; without a display the test
# says it is skipped.
set(game ${EMULATOR} "${EXE}")
if(WINDOW AND NOT DEFINED ENV{DISPLAY})
  message("no display: skipped")
  return()
endif()
file(REMOVE_RECURSE "${FOLDER}")
execute_process(COMMAND ${game} ${ARGS} --data-dir "${FOLDER}" --record race.replay
                RESULT_VARIABLE status OUTPUT_VARIABLE recorded ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the recorded race ended with ${status}:\n${recorded}${errors}")
endif()
file(READ "${FOLDER}/race.replay" replay)
file(READ "${FOLDER}/last.replay" last)
if(NOT replay STREQUAL last)
  message(FATAL_ERROR "--record and last.replay hold different races")
endif()
if(NOT replay MATCHES "\nsummary ([^\n]*)\n")
  message(FATAL_ERROR "the recording has no summary line:\n${replay}")
endif()
set(summary "${CMAKE_MATCH_1}")
if(recorded AND NOT recorded STREQUAL "${summary}\n")
  message(FATAL_ERROR "the file's summary is not the race's:\n${recorded}${summary}")
endif()
file(SHA256 "${FOLDER}/PlayerData" profile_before)

execute_process(COMMAND ${game} --headless --replay "${FOLDER}/race.replay" --data-dir "${FOLDER}" ${REPLAY_ARGS}
                RESULT_VARIABLE status OUTPUT_VARIABLE replayed ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT replayed STREQUAL "${summary}\n")
  message(FATAL_ERROR "the replay ended with ${status}:\n recorded ${summary}\n replayed ${replayed}${errors}")
endif()
file(SHA256 "${FOLDER}/PlayerData" profile_after)
file(READ "${FOLDER}/last.replay" last_after)
if(NOT profile_before STREQUAL profile_after)
  message(FATAL_ERROR "the replay changed the profile")
endif()
if(NOT last STREQUAL last_after)
  message(FATAL_ERROR "the replay replaced last.replay, the last race played")
endif()
message("${summary}")
