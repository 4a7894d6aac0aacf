# The few kinds of target that the project has.

# Exactly what a user copies into the host's plug-in folder. The target `dist` builds all of it.
set(KVD_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
add_custom_target(dist)

# kvd_library(<name> SOURCES <file>... [LINK <library>...])
# One static library for a folder. Its headers are included with the folder's name: "dsp/TFIR_F32.h".
function(kvd_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
    add_library(${name} STATIC ${arg_SOURCES})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
    target_include_directories(${name} PUBLIC ${parent})
    target_link_libraries(${name} PUBLIC ${arg_LINK})
endfunction()

# kvd_dll(<target> SOURCES <file>... [LINK <library>...] [NAME <file name without .dll>] [FOLDER <directory>])
# A DLL that is loaded at run time. It goes to bin/ unless FOLDER says otherwise.
function(kvd_dll name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;FOLDER" "SOURCES;LINK")
    add_library(${name} MODULE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    target_link_options(${name} PRIVATE -s)
    if(arg_NAME)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_NAME})
    endif()
    if(arg_FOLDER)
        set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${arg_FOLDER})
        cmake_path(IS_PREFIX KVD_DIST_DIR ${arg_FOLDER} shipped)
        if(shipped)
            add_dependencies(dist ${name})
        endif()
    endif()
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(kvd_add_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
