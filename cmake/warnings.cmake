# The compiler warnings of every target the project builds, set here once.
# They are errors only with ZEL_WERROR (as CI builds), so that another
# compiler or build type with warnings of its own still builds.
set(zel_warnings -Wall -Wextra)
# GCC 12 reports overlapping copies inside std::string's own code when it
# inlines "text" + std::string (GCC bug 105651); the warning says nothing
# about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND zel_warnings -Wno-restrict)
endif()
if(ZEL_WERROR)
  list(APPEND zel_warnings -Werror)
endif()

function(zel_targets_in dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zel_targets_in(${sub} sub_found)
    list(APPEND found ${sub_found})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

zel_targets_in(${PROJECT_SOURCE_DIR} zel_all_targets)
foreach(target ${zel_all_targets})
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
    # Before the target's own options, so that a target may turn one off.
    get_target_property(own ${target} COMPILE_OPTIONS)
    if(NOT own)
      set(own)
    endif()
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS
                                               "${zel_warnings};${own}")
  endif()
endforeach()
