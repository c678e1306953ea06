# Runs the border check on a small tree with one crossing of each kind, and fails unless the check
# fails naming exactly those (and nothing it should allow).
#
#   cmake -DCHECK=<ModuleBorders.cmake> -DFIXTURE=<the fixture tree> -P check_fixture.cmake

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(text "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that crosses its borders:\n${text}")
endif()

set(expected
  "engine/kernel/upward.h (engine/kernel): includes game/core/observer.h of game/core, a layer above it"
  "engine/physics/beside.cpp (engine/physics): includes engine/navigation/nav_mesh.h of engine/navigation, a module beside it in its layer"
  "game/core/reaches_inside.cpp: includes engine/physics/internal/shapes.h, internal to engine/physics"
  "game/core/tests/core_tests.cpp (game/core): includes game/ui/screen_ui.h of game/ui, a layer above it"
  "game/unplaced/stray.cpp: belongs to no module of cmake/ModuleBorders.cmake")
foreach(line IN LISTS expected)
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check missed: ${line}\nIt said:\n${text}")
  endif()
endforeach()
list(LENGTH expected count)
string(FIND "${text}" "Module borders crossed (${count})" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check reported other crossings than the ${count} expected:\n${text}")
endif()
