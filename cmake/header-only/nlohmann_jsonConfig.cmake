# nlohmann_json as headers only (see README.md beside this file).
get_filename_component(_skidway_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_skidway_prefix}/include"
                          INTERFACE_COMPILE_DEFINITIONS "")
endif()
unset(_skidway_prefix)
