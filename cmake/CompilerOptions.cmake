set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Werror)

if(KVD_SANITIZERS)
    set(CMAKE_CXX_FLAGS_RELEASE "-O1 -g1")
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options(-fsanitize=${KVD_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KVD_SANITIZERS})
endif()

if(WIN32)
    enable_language(RC)
    set(CMAKE_SHARED_MODULE_PREFIX "")
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    add_compile_options(-ffunction-sections)
    # No runtime DLL to ship, and stdcall exports keep their plain names.
    add_link_options(-static -Wl,--gc-sections -Wl,--kill-at)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # The host's threads promise a stack aligned to 4 bytes only, and the SSE kernels spill 16.
        add_compile_options(-mincoming-stack-boundary=2)
    endif()
endif()
