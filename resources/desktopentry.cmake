# Run by cmake --install: writes the desktop entry for the prefix installed to.
set(exec "${CMAKE_INSTALL_PREFIX}/lib/solvirta/solvirta")
if(NOT exec MATCHES "^[A-Za-z0-9/._+-]+$")
  # A quoted argument, then the escapes of a desktop entry's string value.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
set(SV_EXEC "${exec}")
configure_file("${SV_DESKTOP_IN}" "${SV_DESKTOP_OUT}" @ONLY)
