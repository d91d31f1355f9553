# CLI11 as headers only (see README.md beside this file).
get_filename_component(_skidway_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET CLI11::CLI11)
    add_library(CLI11::CLI11 INTERFACE IMPORTED)
    set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_skidway_prefix}/include"
                          INTERFACE_COMPILE_DEFINITIONS "")
endif()
unset(_skidway_prefix)
