# The client code that wayland-scanner writes for Wayland protocols (C), for kiv's Wayland backend
# and its idle watcher alike; and where the protocols that wayland-protocols ships lie.
#
#   kiv_wayland_protocol_code(RESULT xml...)  RESULT: the generated headers and sources
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
if(NOT WAYLAND_SCANNER OR NOT WAYLAND_PROTOCOLS)
  message(FATAL_ERROR "wayland-scanner and wayland-protocols are needed (Debian: libwayland-dev, wayland-protocols)")
endif()

function(kiv_wayland_protocol_code result)
  set(code)
  foreach(protocol IN LISTS ARGN)
    get_filename_component(name ${protocol} NAME_WE)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(
      OUTPUT ${generated}-client-protocol.h ${generated}-protocol.c
      COMMAND ${WAYLAND_SCANNER} client-header ${protocol} ${generated}-client-protocol.h
      COMMAND ${WAYLAND_SCANNER} private-code ${protocol} ${generated}-protocol.c
      DEPENDS ${protocol}
      COMMENT "Generating the ${name} client code")
    list(APPEND code ${generated}-client-protocol.h ${generated}-protocol.c)
  endforeach()
  set(${result} ${code} PARENT_SCOPE)
endfunction()
