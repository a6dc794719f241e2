# nlohmann/json is header-only. The cross build must not see the host's
# /usr/include as a whole (glibc headers would shadow MinGW's), so both builds
# reach it through a folder that holds only a link to its own include folder.
set(KELVANE_JSON_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${KELVANE_JSON_INCLUDE})
if(NOT EXISTS ${KELVANE_JSON_INCLUDE}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${KELVANE_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(kelvane_json INTERFACE)
target_include_directories(kelvane_json SYSTEM INTERFACE ${KELVANE_JSON_INCLUDE})

if(WIN32)
    # Debian ships GoogleTest as sources for exactly this: build it with the
    # cross compiler.
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
    find_package(OpenSSL REQUIRED COMPONENTS Crypto)
endif()
