# --reset-settings puts the settings back to their defaults and leaves the player's progress as
# it was: the profile byte for byte, and the password and installation id it is read with. The
# window options of the command line are for one run and are never written as settings.
#   -DEXE=... [-DEMULATOR=...] -DFOLDER=... (emptied first)
file(REMOVE_RECURSE "${FOLDER}")
function(run)
  execute_process(COMMAND ${EMULATOR} "${EXE}" --headless --frames 1 --data-dir "${FOLDER}" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "orvik-kart ${ARGN} exited with ${status}:\n${out}\n${err}")
  endif()
endfunction()

run(--windowed --size 800x600)
file(READ "${FOLDER}/prefs.json" prefs)
if(prefs MATCHES "Settings\\.")
  message(FATAL_ERROR "the command line wrote settings: ${prefs}")
endif()
file(SHA256 "${FOLDER}/PlayerData" profile_before)
string(JSON password GET "${prefs}" KeyString)
string(JSON installation GET "${prefs}" InstallationId)

# Settings as the settings page keeps them.
string(JSON prefs SET "${prefs}" Settings.Fullscreen 1)
string(JSON prefs SET "${prefs}" Settings.WindowWidth 1024)
file(WRITE "${FOLDER}/prefs.json" "${prefs}")
run(--reset-settings)

file(READ "${FOLDER}/prefs.json" after)
if(after MATCHES "Settings\\.")
  message(FATAL_ERROR "settings survived --reset-settings: ${after}")
endif()
string(JSON password_after GET "${after}" KeyString)
string(JSON installation_after GET "${after}" InstallationId)
if(NOT password_after STREQUAL password OR NOT installation_after STREQUAL installation)
  message(FATAL_ERROR "--reset-settings changed what the profile is read with:\n${prefs}\n${after}")
endif()
file(SHA256 "${FOLDER}/PlayerData" profile_after)
if(NOT profile_after STREQUAL profile_before)
  message(FATAL_ERROR "--reset-settings changed the profile")
endif()
