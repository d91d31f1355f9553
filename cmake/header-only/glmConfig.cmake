# glm as headers only (see README.md beside this file).
set(_skidway_target glm::glm)
set(_skidway_definitions "")
include(${CMAKE_CURRENT_LIST_DIR}/../HeaderOnlyTarget.cmake)
