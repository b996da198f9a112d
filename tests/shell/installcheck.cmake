# cmake --install into a fresh prefix (with a space in it), then what a
# desktop needs: a valid desktop entry whose command is the installed program,
# the program's icon, and the program directory without the build's tests.
# -DBUILD=<build tree> -DPREFIX=<scratch prefix> -DVALIDATE=<desktop-file-validate>
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(entry "${PREFIX}/share/applications/solvirta.desktop")
set(program "${PREFIX}/lib/solvirta/solvirta")
foreach(path "${entry}" "${program}" "${PREFIX}/share/icons/hicolor/scalable/apps/solvirta.svg"
        "${PREFIX}/lib/solvirta/Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND test -x "${program}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "not executable: ${program}")
endif()

execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(STRINGS "${entry}" lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=(.*)$")
    set(exec "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Icon=(.*)$")
    set(icon "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT exec STREQUAL "\"${program}\"")
  message(FATAL_ERROR "Exec=${exec}, expected the quoted \"${program}\"")
endif()
if(NOT icon STREQUAL "solvirta")
  message(FATAL_ERROR "Icon=${icon}")
endif()

file(GLOB stray "${PREFIX}/lib/solvirta/tst_*" "${PREFIX}/lib/solvirta/bench_*")
if(stray)
  message(FATAL_ERROR "build programs installed: ${stray}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
