# A player remaps controls on the settings page by keys and a pad's button press, quits, and
# starts the game again: the bindings hold. Each run's script stops with a failure when an
# action does not hold the binding it names (see scenes/KeyScript.h).
#   -DEXE=... [-DEMULATOR=...] -DFOLDER=... (emptied first) -DREMAP=script -DCHECK=script
#   [-DVETERAN=script: a walk the bot plays first, to the end of the tutorial]
file(REMOVE_RECURSE "${FOLDER}")
# A player who has been through the tutorial: a new player's first screens are its steps.
if(VETERAN)
  execute_process(COMMAND ${EMULATOR} "${EXE}" --headless --autoplay --script "${VETERAN}" --data-dir "${FOLDER}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the tutorial walk before the remap exited with ${status}:\n${err}")
  endif()
endif()
foreach(script "${REMAP}" "${CHECK}")
  execute_process(COMMAND ${EMULATOR} "${EXE}" --headless --script "${script}" --data-dir "${FOLDER}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "orvik-kart --script ${script} exited with ${status}:\n${out}\n${err}")
  endif()
endforeach()
file(READ "${FOLDER}/prefs.json" prefs)
if(NOT prefs MATCHES "\"Settings\\.Bind\\.FireProp\\.2\": *\"pad:LeftShoulder\"")
  message(FATAL_ERROR "the preferences do not keep the binding:\n${prefs}")
endif()
