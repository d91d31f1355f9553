# CLI11 as headers only (see README.md beside this file).
set(_skidway_target CLI11::CLI11)
set(_skidway_definitions "")
include(${CMAKE_CURRENT_LIST_DIR}/../HeaderOnlyTarget.cmake)
