# cmake --install into a fresh prefix (with a space in it) after the built
# program directory was used as a user leaves it, then what a desktop needs: a
# valid desktop entry whose command is the installed program, the program's
# icon, and a program directory of the two programs and the shipped data only.
# -DBUILD=<build tree> -DPROGRAM_DIR=<its program directory> -DSOURCE=<source tree>
# -DPREFIX=<scratch prefix> -DVALIDATE=<desktop-file-validate>

# What a run of the built program (and its user) writes into the program
# directory. Only what is not there yet is made, and removed again at the end.
# (No picture in Wallpapers/: other tests copy what is there.)
set(used_files conf.ini conf2.ini Base/zamBase.kd Base/1.kd Base/catBase.kd Skins/Own.qss
               Cache/Cookies)
set(made)
foreach(f Cache ${used_files})
  if(NOT EXISTS "${PROGRAM_DIR}/${f}")
    list(APPEND made "${PROGRAM_DIR}/${f}")
    if(f STREQUAL "Cache")
      file(MAKE_DIRECTORY "${PROGRAM_DIR}/Cache")
    else()
      file(WRITE "${PROGRAM_DIR}/${f}" "left by a run\n")
    endif()
  endif()
endforeach()

function(finish)
  list(REVERSE made)
  foreach(path IN LISTS made)
    file(REMOVE_RECURSE "${path}")
  endforeach()
  file(REMOVE_RECURSE "${PREFIX}")
endfunction()
function(fail)
  finish()
  message(FATAL_ERROR "${ARGV}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  fail("cmake --install failed: ${result}")
endif()

set(dir "${PREFIX}/lib/solvirta")
set(entry "${PREFIX}/share/applications/solvirta.desktop")
set(program "${dir}/solvirta")

# The program directory holds exactly the programs, the shipped wallpapers,
# the empty Base/ and Skins/ folders and the mark of an installed copy.
set(expected solvirta Tidbrom Base Skins Wallpapers solvirta.installed)
file(GLOB shipped RELATIVE "${SOURCE}/resources/wallpapers" "${SOURCE}/resources/wallpapers/*.jpg")
if(NOT shipped)
  fail("no wallpapers in ${SOURCE}/resources/wallpapers")
endif()
foreach(w IN LISTS shipped)
  list(APPEND expected "Wallpapers/${w}")
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
  list(JOIN missing ", " missing)
  list(JOIN extra ", " extra)
  fail("${dir}: missing: ${missing}; not of the program: ${extra}")
endif()
foreach(path "${program}" "${dir}/Tidbrom")
  execute_process(COMMAND test -x "${path}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("not executable: ${path}")
  endif()
endforeach()

# No build program anywhere in the prefix.
file(GLOB_RECURSE all RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(path IN LISTS all)
  get_filename_component(name "${path}" NAME)
  if(name MATCHES "^(tst_|bench_|fuzz_|startup_floor$|soak$|skinshots$|sanitizercanary$)")
    fail("build program installed: ${path}")
  endif()
endforeach()

set(desktop_files "${entry}" "${PREFIX}/share/icons/hicolor/scalable/apps/solvirta.svg"
    "${PREFIX}/share/metainfo/ru.solvirta.Solvirta.metainfo.xml"
    "${PREFIX}/share/doc/solvirta/copyright")
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND desktop_files "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/solvirta.png")
endforeach()
foreach(path IN LISTS desktop_files)
  if(NOT EXISTS "${path}")
    fail("not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  fail("desktop-file-validate: ${out}")
endif()
execute_process(COMMAND "${APPSTREAM}" validate --no-net
                        "${PREFIX}/share/metainfo/ru.solvirta.Solvirta.metainfo.xml"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  fail("appstreamcli validate: ${out}")
endif()
# The command on the PATH is the installed program.
file(READ_SYMLINK "${PREFIX}/bin/solvirta" link)
if(NOT link STREQUAL "../lib/solvirta/solvirta")
  fail("bin/solvirta -> ${link}")
endif()
file(STRINGS "${entry}" lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=(.*)$")
    set(exec "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Icon=(.*)$")
    set(icon "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^MimeType=(.*)$")
    set(mime "${CMAKE_MATCH_1}")
  endif()
endforeach()
# Links from other programs arrive as its arguments.
if(NOT exec STREQUAL "\"${program}\" %U")
  fail("Exec=${exec}, expected the quoted \"${program}\" %U")
endif()
if(NOT mime STREQUAL "x-scheme-handler/http;x-scheme-handler/https;text/html;")
  fail("MimeType=${mime}")
endif()
if(NOT icon STREQUAL "solvirta")
  fail("Icon=${icon}")
endif()
finish()
