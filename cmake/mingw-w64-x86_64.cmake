# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model,
# so std::thread and std::jthread work) and tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A static runtime lets the .exe start on a bare Windows (and in a fresh Wine
# prefix) without libstdc++/libwinpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh")

# Static Qt for Windows, prepared by cmake/prepare-qt-windows.sh in the same
# cache folder (KELVANE_QT_WINDOWS_DIR overrides it). Qt's host tools (moc,
# rcc, uic) are Debian's of the same version (QT_HOST_PATH in the preset).
if(DEFINED ENV{KELVANE_QT_WINDOWS_DIR})
    set(KELVANE_QT_WINDOWS_DIR "$ENV{KELVANE_QT_WINDOWS_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(KELVANE_QT_WINDOWS_DIR "$ENV{XDG_CACHE_HOME}/kelvane/qt-6.4.2-mingw64-static")
else()
    set(KELVANE_QT_WINDOWS_DIR "$ENV{HOME}/.cache/kelvane/qt-6.4.2-mingw64-static")
endif()
if(EXISTS "${KELVANE_QT_WINDOWS_DIR}/lib/cmake/Qt6")
    list(APPEND CMAKE_FIND_ROOT_PATH "${KELVANE_QT_WINDOWS_DIR}")
    list(APPEND CMAKE_PREFIX_PATH "${KELVANE_QT_WINDOWS_DIR}")
endif()
