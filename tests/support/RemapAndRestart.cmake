# A player remaps controls on the settings page by keys and a pad's button press, quits, and
# starts the game again: the bindings hold. Each run's script stops with a failure when an
# action does not hold the binding it names (see scenes/KeyScript.h).
#   -DEXE=... [-DEMULATOR=...] -DFOLDER=... (emptied first) -DREMAP=script -DCHECK=script
file(REMOVE_RECURSE "${FOLDER}")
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
