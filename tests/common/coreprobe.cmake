# Builds the probe that includes a widget header with the core library's
# settings; passes only when that fails for want of the header.
# -DBUILD=<build tree>
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" --target sv_core_widget_probe
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "a widget header compiled in the core library")
endif()
if(NOT out MATCHES "QWidget: No such file")
  message(FATAL_ERROR "the probe failed for another reason:\n${out}")
endif()
