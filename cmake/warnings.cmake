# The compiler warnings of every target the project builds, set here once for
# the whole tree before any target is made; a target's own options come after
# them, so that a target may turn one off. CMake's own
# CMAKE_COMPILE_WARNING_AS_ERROR makes them errors (the presets set it, as CI
# builds), so that another compiler or build type with warnings of its own
# still builds without it.
add_compile_options(-Wall -Wextra)
# GCC 12 reports overlapping copies inside std::string's own code when it
# inlines "text" + std::string (GCC bug 105651); the warning says nothing
# about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
