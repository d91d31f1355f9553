# nlohmann_json as headers only (see README.md beside this file).
set(_skidway_target nlohmann_json::nlohmann_json)
set(_skidway_definitions "")
include(${CMAKE_CURRENT_LIST_DIR}/../HeaderOnlyTarget.cmake)
