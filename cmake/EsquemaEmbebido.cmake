# orba_embebe_esquema(TARGET DIR): embeds every DIR/*.sql (in name order) into TARGET as the
# generated source esquema_embebido.cpp, which defines orba::EsquemaEmbebido(). The source is
# regenerated when a .sql file changes; adding or removing one re-runs the configuration.
function(orba_embebe_esquema target dir)
  file(GLOB sql CONFIGURE_DEPENDS ${dir}/*.sql)
  list(SORT sql)
  set(salida ${CMAKE_BINARY_DIR}/generado/esquema_embebido.cpp)
  add_custom_command(
    OUTPUT ${salida}
    COMMAND ${CMAKE_COMMAND} "-DARCHIVOS=${sql}" -DSALIDA=${salida}
            -P ${CMAKE_SOURCE_DIR}/cmake/GeneraEsquema.cmake
    DEPENDS ${sql} ${CMAKE_SOURCE_DIR}/cmake/GeneraEsquema.cmake
    COMMENT "Embebiendo el esquema de la base"
    VERBATIM)
  target_sources(${target} PRIVATE ${salida})
endfunction()
