# Warning and sanitizer flags shared by every target of the project.
add_library(om_flags INTERFACE)
target_compile_options(om_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O3 (GCC bug 105329).
target_compile_options(om_flags INTERFACE -Wno-restrict)
# A switch over an enum without a default names every value, so that a new one stops every build.
target_compile_options(om_flags INTERFACE -Werror=switch)
if(OMBRELUNE_WERROR)
  target_compile_options(om_flags INTERFACE -Werror)
endif()
if(OMBRELUNE_SANITIZE)
  target_compile_options(om_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(om_flags INTERFACE -fsanitize=address,undefined)
endif()
