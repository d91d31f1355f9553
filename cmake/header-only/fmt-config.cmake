# fmt as headers only (see README.md beside this file).
set(_skidway_target fmt::fmt)
set(_skidway_definitions "FMT_HEADER_ONLY=1")
include(${CMAKE_CURRENT_LIST_DIR}/../HeaderOnlyTarget.cmake)
