# What a Windows program carries besides its code: the icon, the version
# resource that the shell's file properties show, and the application
# manifest that tells the loader how to run it.
#
#   cubegen_windows_resources(<target> DESCRIPTION "<text>" [WINDOW])
#
# The description is the program's short name: the shell shows it where it
# names a running program (the task manager, "Open with").
# WINDOW is for a program with a window: its manifest also asks for version 6
# of the common controls, which draws buttons in the system's current theme
# (without it, they keep the flat look of Windows 2000). The ids are in
# platform/resources_windows.h. The description and WINDOW are kept as the
# target's properties CUBEGEN_RESOURCE_DESCRIPTION and CUBEGEN_RESOURCE_WINDOW
# for the test that reads the built resources back.

set(CUBEGEN_RESOURCES_HEADER ${PROJECT_SOURCE_DIR}/platform/resources_windows.h)

# The copyright holder and years, from the one place that states them.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/copyright cubegen_copyright_line
  REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "" cubegen_copyright_holder "${cubegen_copyright_line}")
set(CUBEGEN_LEGAL_COPYRIGHT
  "Copyright (C) ${cubegen_copyright_holder}. License: GPL-3.0-or-later")

# The icon, drawn from the SVG at the sizes the shell and a window ask for
# (16 to 64 at 100 to 250 % scaling, 256 for the largest views) and packed
# into one .ico. The small sizes are stored as bitmaps, which every reader of
# icons takes; 256 as PNG, which is how icons store that size (as a bitmap it
# would be a quarter of a megabyte). One .ico for all programs (and for an
# installer: CUBEGEN_WINDOWS_ICON).
find_program(CUBEGEN_RSVG_CONVERT rsvg-convert REQUIRED)  # Debian: librsvg2-bin
find_program(CUBEGEN_ICOTOOL icotool REQUIRED)            # Debian: icoutils
set(CUBEGEN_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows_icon/cubegen.ico)
set(cubegen_icon_pngs)
set(cubegen_icon_arguments)
foreach(size 16 20 24 32 40 48 64 256)
  set(png ${CMAKE_BINARY_DIR}/windows_icon/cubegen-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows_icon
    COMMAND ${CUBEGEN_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
            ${PROJECT_SOURCE_DIR}/data/cubegen.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/data/cubegen.svg
    VERBATIM)
  list(APPEND cubegen_icon_pngs ${png})
  if(size EQUAL 256)
    list(APPEND cubegen_icon_arguments --raw=${png})
  else()
    list(APPEND cubegen_icon_arguments ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${CUBEGEN_WINDOWS_ICON}
  COMMAND ${CUBEGEN_ICOTOOL} --create --output=${CUBEGEN_WINDOWS_ICON} ${cubegen_icon_arguments}
  DEPENDS ${cubegen_icon_pngs}
  VERBATIM)
add_custom_target(cubegen_windows_icon DEPENDS ${CUBEGEN_WINDOWS_ICON})

function(cubegen_windows_resources target)
  cmake_parse_arguments(R "WINDOW" "DESCRIPTION" "" ${ARGN})
  if(NOT R_DESCRIPTION OR R_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cubegen_windows_resources(${target} DESCRIPTION text [WINDOW])")
  endif()
  # Windows numbers versions in four parts; a manifest's assembly version
  # must give all four.
  set(parts)
  foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
      list(APPEND parts 0)
    else()
      list(APPEND parts ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN parts "," version_commas)
  list(JOIN parts "." version_dots)

  get_target_property(file_name ${target} OUTPUT_NAME)
  if(NOT file_name)
    set(file_name ${target})
  endif()
  string(APPEND file_name ${CMAKE_EXECUTABLE_SUFFIX})

  set(dependency "")
  if(R_WINDOW)
    string(CONCAT dependency
      "  <!-- Version 6 of the common controls: buttons in the current theme. -->\n"
      "  <dependency>\n"
      "    <dependentAssembly>\n"
      "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\"\n"
      "                        version=\"6.0.0.0\" processorArchitecture=\"*\"\n"
      "                        publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
      "    </dependentAssembly>\n"
      "  </dependency>")
  endif()

  # The texts go into XML and into quoted resource strings.
  set(text "${R_DESCRIPTION}")
  foreach(pair "&;&amp;" "<;&lt;" ">;&gt;" "\";&quot;")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REPLACE "${from}" "${to}" text "${text}")
  endforeach()
  set(description "${text}")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(manifest ${dir}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_resources.manifest.in ${manifest} @ONLY)

  string(REPLACE "\"" "\"\"" description "${R_DESCRIPTION}")
  string(REPLACE "\"" "\"\"" copyright "${CUBEGEN_LEGAL_COPYRIGHT}")
  set(rc ${dir}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_resources.rc.in ${rc} @ONLY)

  # The resource compiler reads the icon, the manifest and the ids itself:
  # named here, a change to any of them compiles the resources again.
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${CUBEGEN_WINDOWS_ICON};${manifest};${CUBEGEN_RESOURCES_HEADER}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} cubegen_windows_icon)
  set_target_properties(${target} PROPERTIES
    CUBEGEN_RESOURCE_DESCRIPTION "${R_DESCRIPTION}"
    CUBEGEN_RESOURCE_WINDOW ${R_WINDOW})
endfunction()
