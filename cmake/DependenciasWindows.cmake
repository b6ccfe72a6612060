# The libraries of the Windows build, as the targets the Linux build takes from its packages:
# header-only libraries from Debian's headers (fmt header-only), SQLite and libsodium built for
# Windows by scripts/windows.sh under ORBAMIG_DEPS, ODBC through the system's odbc32. The INI
# file is read through the system's own profile functions there (no inih).
if(NOT ORBAMIG_DEPS)
  set(ORBAMIG_DEPS ${CMAKE_SOURCE_DIR}/build-win/deps)
endif()
set(ORBAMIG_DEPS_INCLUDE ${ORBAMIG_DEPS}/include)

function(orba_dependencia nombre)
  cmake_parse_arguments(A "" "" "LIBRERIAS;DEFINICIONES" ${ARGN})
  add_library(${nombre} INTERFACE IMPORTED)
  target_include_directories(${nombre} SYSTEM INTERFACE ${ORBAMIG_DEPS_INCLUDE})
  target_link_libraries(${nombre} INTERFACE ${A_LIBRERIAS})
  target_compile_definitions(${nombre} INTERFACE ${A_DEFINICIONES})
endfunction()

foreach(lib sqlite3 sodium)
  if(NOT EXISTS ${ORBAMIG_DEPS}/lib/lib${lib}.a)
    message(FATAL_ERROR "Falta ${ORBAMIG_DEPS}/lib/lib${lib}.a: use scripts/windows.sh")
  endif()
endforeach()

orba_dependencia(fmt::fmt DEFINICIONES FMT_HEADER_ONLY)
orba_dependencia(nlohmann_json::nlohmann_json)
orba_dependencia(CLI11::CLI11)
orba_dependencia(SQLite::SQLite3 LIBRERIAS ${ORBAMIG_DEPS}/lib/libsqlite3.a)
orba_dependencia(ODBC::ODBC LIBRERIAS odbc32)
orba_dependencia(PkgConfig::INIH)
orba_dependencia(PkgConfig::SODIUM LIBRERIAS ${ORBAMIG_DEPS}/lib/libsodium.a
                 DEFINICIONES SODIUM_STATIC)
find_package(Threads REQUIRED)

# The program's narrow text is UTF-8, also where the C runtime converts it (file-system paths):
# platform/Consola_windows.cpp gives these three.
add_link_options(LINKER:--wrap=mbrtowc,--wrap=wcrtomb,--wrap=__imp____mb_cur_max_func)
