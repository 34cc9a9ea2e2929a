# The installed tree, relocatable: the launcher finds everything relative to
# itself.
#   bin/zel-math, bin/zel_course, bin/zel_check
#   libexec/zel-math/  the nine programs, which start each other from there
#   share/zel-math/courses/<id>/  each built course, read-only for everyone
#   share/zel-math/course-source/  the bundled course's sources and their
#                                  format, for an author to start from
#   share/man/man1/  the manual pages
install(TARGETS zel-math zel_course zel_check
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${zel_programs}
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zel-math)
install(DIRECTORY ${ZEL_COURSES_DIR}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zel-math/courses
        FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                              GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The bundled course's sources, for an author to start a course of their own.
install(DIRECTORY course/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zel-math/course-source
        PATTERN CMakeLists.txt EXCLUDE)
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zel-math)

# cpack -G DEB: a package that installs to /usr and depends on the shared
# libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_PACKAGE_NAME zel-math)
set(CPACK_PACKAGE_VENDOR "ZEL Math")
# The package's maintainer, as whoever builds the package for a school or a
# distribution is to be reached: -DZEL_PACKAGE_CONTACT="Name <address>".
set(ZEL_PACKAGE_CONTACT "ZEL Math <zel-math@localhost>"
    CACHE STRING "The Maintainer of the Debian package: Name <address>")
set(CPACK_PACKAGE_CONTACT "${ZEL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "course for the mathematics section of a college-admission test")
set(CPACK_PACKAGE_DESCRIPTION
    "ZEL Math is a suite of terminal programs that share one score file: a
timed practice test of 60 questions, a review of the answers with worked
solutions, a tutorial with hints, a score report by topic and skill-builder
drills for six topics. Each student keeps a folder of their own.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The print system's library is loaded when something is printed, so no
# program names it for dpkg-shlibdeps to find: the package that holds it on
# this system is named here (libcups2 on one release, libcups2t64 on the
# next).
find_library(ZEL_CUPS_RUNTIME NAMES libcups.so.2)
set(zel_cups_package libcups2)
if(ZEL_CUPS_RUNTIME)
  get_filename_component(zel_cups_file ${ZEL_CUPS_RUNTIME} REALPATH)
  execute_process(COMMAND dpkg-query -S ${zel_cups_file}
                  OUTPUT_VARIABLE zel_cups_owner ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCH "^[^:, ]+" zel_cups_owner "${zel_cups_owner}")
  if(zel_cups_owner)
    set(zel_cups_package ${zel_cups_owner})
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${zel_cups_package})
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
