# Runs the bridge test on a VM under -Xcheck:jni. Fails when the VM fails, when a check fails, or
# when -Xcheck:jni printed any warning (it only warns, it does not fail the program).
# Variables: JAVA, LAUNCHER (folder of Launcher.class), CLASSES (the app's classes), LIBRARY.
execute_process(COMMAND ${JAVA} -Xcheck:jni -cp ${LAUNCHER} Launcher ${CLASSES} ${LIBRARY}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
message("${output}")
# In any case: the checks print "WARNING in native method: ..." and "Warning: ... handler modified!".
string(REGEX MATCHALL "[^\n]*[Ww][Aa][Rr][Nn][Ii][Nn][Gg][^\n]*" warnings "${output}")
if(warnings)
  message(FATAL_ERROR "-Xcheck:jni warned:\n${warnings}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the VM exited with ${result}")
endif()
if(NOT output MATCHES "\n[0-9]+ passed, 0 failed")
  message(FATAL_ERROR "no closing \"N passed, 0 failed\" line")
endif()
