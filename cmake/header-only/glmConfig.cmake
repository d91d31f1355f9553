# glm as headers only (see README.md beside this file).
get_filename_component(_skidway_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
    set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_skidway_prefix}/include"
                          INTERFACE_COMPILE_DEFINITIONS "")
endif()
unset(_skidway_prefix)
