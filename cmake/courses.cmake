# The courses built with the suite, installed side by side under
# share/zel-math/courses/<id>/. Each entry is a course source folder (relative
# to the top of the tree) holding a course.txt; adding a course is adding
# its folder here. The first is the bundled course, which the tests run.
set(ZEL_COURSE_SOURCES course courses/test1)

# Every built course lands in courses/<id>/ of the build tree, as installed.
set(ZEL_COURSES_DIR ${CMAKE_BINARY_DIR}/courses)

# The id a course source gives itself in its course.txt ("id: test2").
function(zel_course_id source_dir out)
  file(STRINGS ${source_dir}/course.txt id_lines REGEX "^id:")
  list(LENGTH id_lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${source_dir}/course.txt needs exactly one \"id:\" line")
  endif()
  string(REGEX REPLACE "^id:[ \t]*([^ \t]*).*$" "\\1" id "${id_lines}")
  set(${out} ${id} PARENT_SCOPE)
endfunction()

set(ZEL_COURSE_IDS)
foreach(source ${ZEL_COURSE_SOURCES})
  zel_course_id(${PROJECT_SOURCE_DIR}/${source} id)
  if(id IN_LIST ZEL_COURSE_IDS)
    message(FATAL_ERROR "two courses have the id ${id}")
  endif()
  list(APPEND ZEL_COURSE_IDS ${id})
endforeach()
list(GET ZEL_COURSE_IDS 0 bundled_course_id)
# The built bundled course: every data file the programs read.
set(ZEL_COURSE_DIR ${ZEL_COURSES_DIR}/${bundled_course_id})
