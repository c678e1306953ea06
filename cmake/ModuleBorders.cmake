# The module borders, checked over every source file of the tree (run as a test; see
# cmake/module_borders/README.md for the rules and how to move a module).
#
#   cmake -DSOURCE_DIR=<tree> -P cmake/ModuleBorders.cmake
#
# Every file belongs to the module of the longest prefix below that matches its path. A file may
# include headers of its own module and of modules in lower layers; modules of one layer never
# include each other. A folder named internal/ is private to the module it sits in. Test code (a
# file under a tests/ folder) may also include the test support of any layer: engine/testing,
# game/testing, and the tests/ folders of other modules.
#
# SNORF_LAYERS lists the layers from the bottom up; each entry is one layer, its modules separated
# by spaces.

set(SNORF_LAYERS
  # The engine: knows nothing of the SDKs or the game.
  "engine/math"
  "engine/kernel/log engine/kernel/assert"
  "engine/json"
  "engine/storage engine/resources"
  "engine/kernel"
  "engine/physics engine/navigation engine/animation engine/tween engine/audio engine/ui"
  "engine/render engine/input"
  "engine/testing"
  # The SDK stand-ins: only the engine below them.
  "sdk/common"
  "sdk/analytics sdk/attribution sdk/notifications sdk/store sdk/ads"
  "sdk/scripts"
  "sdk/tests"
  # The game, bottom up.
  "game/core"
  "game/data"
  "game/services"
  "game/app/audio game/app/tracking"
  "game/ui"
  "game/template/screens"
  "game/app/startup"
  "game/character/core"
  "game/character/health game/character/traversal"
  "game/character/controls"
  "game/ui/hud"
  "game/gameplay/bases game/gameplay/player/cosmetics"
  "game/gameplay/bases/scene"
  "game/gameplay/player/core game/gameplay/player/guide game/gameplay/bots"
  "game/gameplay/player/combat"
  "game/ui/offers game/ui/shop game/ui/menus game/app/pacing"
  "game/gameplay/bases/pickup"
  "game/tools"
  "game/template/services"
  "game/template/dialogs"
  "game/template/game_flow"
  "game/testing"
  # The programs, and the tests and benchmarks across modules.
  "apps/runner"
  "apps/common"
  "apps/runner/main.cpp apps/runner/tests"
  "apps/desktop"
  "tests bench")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "ModuleBorders.cmake needs -DSOURCE_DIR=<the tree to check>")
endif()

# Module prefix -> layer index.
set(layer_index 0)
set(all_modules "")
foreach(layer IN LISTS SNORF_LAYERS)
  string(REPLACE " " ";" modules "${layer}")
  foreach(module IN LISTS modules)
    set(layer_of_${module} ${layer_index})
    list(APPEND all_modules ${module})
  endforeach()
  math(EXPR layer_index "${layer_index} + 1")
endforeach()

# The module of `path` (the longest matching prefix), or "" when it is none of ours.
function(module_of path out)
  set(best "")
  set(best_length 0)
  foreach(module IN LISTS all_modules)
    string(FIND "${path}" "${module}/" as_folder)
    string(FIND "${path}" "${module}." as_file)
    if(as_folder EQUAL 0 OR as_file EQUAL 0 OR path STREQUAL module)
      string(LENGTH "${module}" length)
      if(length GREATER best_length)
        set(best ${module})
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
  ${SOURCE_DIR}/sdk/*.h ${SOURCE_DIR}/sdk/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/apps/*.h ${SOURCE_DIR}/apps/*.cpp
  ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
  ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)

set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
  module_of("${source}" from)
  if(from STREQUAL "")
    list(APPEND faults "${source}: belongs to no module of cmake/ModuleBorders.cmake")
    continue()
  endif()
  set(from_layer ${layer_of_${from}})
  string(FIND "${source}" "/tests/" test_at)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    module_of("${header}" to)
    if(to STREQUAL "")
      continue()  # not one of our paths (a third-party header included with quotes)
    endif()
    math(EXPR checked "${checked} + 1")
    # internal/ is private to the module whose folder holds it.
    string(FIND "${header}" "/internal/" internal_at)
    if(NOT internal_at EQUAL -1)
      string(SUBSTRING "${header}" 0 ${internal_at} owner)
      string(LENGTH "${owner}/" owner_length)
      string(SUBSTRING "${source}" 0 ${owner_length} source_head)
      if(NOT source_head STREQUAL "${owner}/")
        list(APPEND faults "${source}: includes ${header}, internal to ${owner}")
      endif()
      continue()
    endif()
    if(to STREQUAL from)
      continue()
    endif()
    set(to_layer ${layer_of_${to}})
    if(to_layer LESS from_layer)
      continue()
    endif()
    # Test code may use the test support of any layer.
    if(NOT test_at EQUAL -1)
      string(FIND "${header}" "/tests/" header_test_at)
      if(to STREQUAL "game/testing" OR to STREQUAL "engine/testing" OR NOT header_test_at EQUAL -1)
        continue()
      endif()
    endif()
    if(to_layer EQUAL from_layer)
      list(APPEND faults "${source} (${from}): includes ${header} of ${to}, a module beside it in its layer")
    else()
      list(APPEND faults "${source} (${from}): includes ${header} of ${to}, a layer above it")
    endif()
  endforeach()
endforeach()

list(LENGTH sources file_count)
list(LENGTH faults fault_count)
if(fault_count GREATER 0)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Module borders crossed (${fault_count}):\n  ${text}")
endif()
message(STATUS "Module borders hold: ${checked} includes of ${file_count} files")
