# Tests that run Windows programs under Wine. CTest owns the Wine set-up: fixture tests make
# the two prefixes and start their servers before the first test that needs them and stop the
# servers after the last, so a plain `ctest` in the build tree works.
#
#   vireska_add_wine_test(NAME name COMMAND command args...
#                         [FONTS] [WINDOWS] [TIMEOUT seconds] [ENVIRONMENT VAR=value...])
#
# COMMAND is a test program's target (run through the Wine loader) or any command line.
# FONTS:   run in the prefix that maps "Segoe UI" to an installed family (texts drawn).
# WINDOWS: the test opens windows: it needs a display and holds its prefix's desktop, so two
#          window-heavy tests never queue on one Wine desktop.
# TIMEOUT: default 120 s; a hang is caught here, tests assert no wall-clock time themselves.

set(VIRESKA_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
set(VIRESKA_WINE_FIXTURE ${CMAKE_SOURCE_DIR}/scripts/wine-fixture.sh)

# Wine spells Unix names in the character set of the locale, and only when the whole locale can
# be set: in C, POSIX or a locale that is not installed it strips the high bit of every byte and
# cannot even open a test program under a folder named beyond ASCII. So every Wine test runs
# wholly in an installed UTF-8 locale (the one the scripts fall back on), whatever the caller's.
execute_process(
  COMMAND bash -c "source \"$1\" && utf8_locale" bash ${CMAKE_SOURCE_DIR}/scripts/wine-env.sh
  OUTPUT_VARIABLE VIRESKA_WINE_LOCALE OUTPUT_STRIP_TRAILING_WHITESPACE)
if(VIRESKA_WINE_LOCALE)
  set(VIRESKA_WINE_LOCALE_ENV LC_ALL=${VIRESKA_WINE_LOCALE})
else()
  message(WARNING "No UTF-8 locale is installed: run the tests in a UTF-8 locale, or Wine "
                  "cannot spell names beyond ASCII (the build folder's among them).")
endif()

function(vireska_add_wine_test)
  cmake_parse_arguments(W "FONTS;WINDOWS" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
  if(NOT W_NAME OR NOT W_COMMAND)
    message(FATAL_ERROR "vireska_add_wine_test needs NAME and COMMAND")
  endif()
  set(kind plain)
  if(W_FONTS)
    set(kind fonts)
  endif()
  if(NOT W_TIMEOUT)
    set(W_TIMEOUT 120)
  endif()
  add_test(NAME ${W_NAME} COMMAND ${W_COMMAND}
           WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set(fixtures wine_${kind})
  if(W_WINDOWS)
    list(APPEND fixtures display)
    set_tests_properties(${W_NAME} PROPERTIES RESOURCE_LOCK wine_desktop_${kind})
  endif()
  set(environment WINEPREFIX=${VIRESKA_WINE_DIR}/${kind} WINEDEBUG=-all ${VIRESKA_WINE_LOCALE_ENV}
                  ${W_ENVIRONMENT})
  set_tests_properties(${W_NAME} PROPERTIES
    TIMEOUT ${W_TIMEOUT} FIXTURES_REQUIRED "${fixtures}" ENVIRONMENT "${environment}")
endfunction()

# The fixtures: per prefix one test that prepares it and starts its server, one that stops
# the server; and a check that a display is there for the tests that open windows.
foreach(kind plain fonts)
  add_test(NAME tools_wine_${kind}_start
           COMMAND bash ${VIRESKA_WINE_FIXTURE} start ${VIRESKA_WINE_DIR}/${kind} ${kind})
  add_test(NAME tools_wine_${kind}_stop
           COMMAND bash ${VIRESKA_WINE_FIXTURE} stop ${VIRESKA_WINE_DIR}/${kind})
  set_tests_properties(tools_wine_${kind}_start PROPERTIES
    FIXTURES_SETUP wine_${kind} RESOURCE_LOCK wine_prefix_${kind} TIMEOUT 300)
  set_tests_properties(tools_wine_${kind}_stop PROPERTIES
    FIXTURES_CLEANUP wine_${kind} RESOURCE_LOCK wine_prefix_${kind} TIMEOUT 60)
endforeach()
add_test(NAME tools_display COMMAND bash ${VIRESKA_WINE_FIXTURE} display)
set_tests_properties(tools_display PROPERTIES FIXTURES_SETUP display TIMEOUT 10)
