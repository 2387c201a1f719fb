# The window program imports no per-monitor scale call by name: those came
# with Windows 8.1 and 10 1607, and one missing from the system keeps the
# program from starting where its manifest says it runs. They are looked up
# when it runs instead.
# Usage: cmake -DOBJDUMP=... -DPROGRAM=cubegen.exe -P window_imports_test.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
  OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed (${result})")
endif()
# The rows of the import tables: hint, then the function's name.
string(REGEX MATCHALL "\n\t[0-9a-f]+\t +[0-9]+  [A-Za-z_0-9]+" rows "${table}")
set(imported "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE ".*  " "" name "${row}")
  list(APPEND imported ${name})
endforeach()
# A table read wrongly would find nothing, and so nothing wrong.
if(NOT "CreateWindowExW" IN_LIST imported)
  message(FATAL_ERROR "No import table read from ${PROGRAM}")
endif()
# Every such call has "Dpi" in its name (GetDpiForWindow,
# SystemParametersInfoForDpi, GetDpiForMonitor, AdjustWindowRectExForDpi, ...);
# those of Windows 7 spell it "DPI" (SetProcessDPIAware).
set(direct ${imported})
list(FILTER direct INCLUDE REGEX "Dpi")
if(direct)
  message(FATAL_ERROR "${PROGRAM} imports by name: ${direct}")
endif()
list(LENGTH imported count)
message(STATUS "${count} imported functions, none of them a per-monitor scale call")
