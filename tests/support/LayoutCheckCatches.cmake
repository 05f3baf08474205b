# Writes a small tree with one include per rule of cmake/LayoutCheck.cmake and checks that the
# check fails on it, naming every forbidden include and none of the allowed ones.
set(forbidden
  "platform/Log.h|race/car/CarMove.h"
  "platform/Audio.cpp|platform/sdl/SdlAudio.h"
  "shared/PropType.h|<glm/vec3.hpp>"
  "shared/SceneType.h|data/GlobalConst.h"
  "data/GlobalConst.h|ui/sound/AudioManger.h"
  "race/car/CarMove.cpp|platform/headless/HeadlessAudio.h"
  "ui/menu/BGManager.cpp|<SDL2/SDL.h>"
  "race/rules/CarManager.cpp|race/view/KartModel.h"
  "props/drops/DropItemManage.cpp|ui/art/ItemArt.h"
  "outcome/results/RaceExit.cpp|scenes/RaceScene.h")
set(allowed
  "platform/sdl/SdlAudio.cpp|platform/Audio.h"
  "platform/headless/HeadlessAudio.cpp|platform/Audio.h"
  "shared/EnumNames.h|<string_view>"
  "data/profile/PlayerData.h|shared/UIGuideType.h"
  "race/track/RoadPath.cpp|<glm/vec3.hpp>"
  "race/view/TrackModels.cpp|race/view/TrackMesh.h"
  "ui/art/ItemArt.cpp|race/view/KartModel.h"
  "app/App.cpp|platform/sdl/SdlBackend.h"
  "scenes/RaceScene.cpp|race/view/TrackModels.h")
file(REMOVE_RECURSE "${FOLDER}")
foreach(entry IN LISTS forbidden allowed)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  if(NOT included MATCHES "^<")
    set(included "\"${included}\"")
  endif()
  file(APPEND "${FOLDER}/src/${file}" "#include ${included}\n")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${FOLDER} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the layout check passed a tree that breaks every rule:\n${out}${err}")
endif()
foreach(entry IN LISTS forbidden)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  string(FIND "${err}" "src/${file}: #include" at)
  string(FIND "${err}" "${included}" named)
  if(at EQUAL -1 OR named EQUAL -1)
    message(FATAL_ERROR "the layout check did not name src/${file} including ${included}:\n${err}")
  endif()
endforeach()
foreach(entry IN LISTS allowed)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  string(FIND "${err}" "src/${file}:" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layout check refused an allowed include of src/${file}:\n${err}")
  endif()
endforeach()
list(LENGTH forbidden count)
if(NOT err MATCHES "LayoutCheck: ${count} include")
  message(FATAL_ERROR "the layout check should count ${count} problems:\n${err}")
endif()
