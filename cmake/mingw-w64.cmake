# Cross build of the Windows executable (64-bit) with Debian's MinGW-w64 compilers, POSIX thread
# model. The libraries built for Windows by scripts/windows.sh lie under ORBAMIG_DEPS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ORBAMIG_TRIPLETE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORBAMIG_TRIPLETE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORBAMIG_TRIPLETE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORBAMIG_TRIPLETE}-windres)

if(NOT ORBAMIG_DEPS)
  set(ORBAMIG_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build-win/deps)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${ORBAMIG_TRIPLETE} ${ORBAMIG_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file that runs on a plain Windows machine: the compiler's own libraries linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
