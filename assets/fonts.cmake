# Bitmap fonts: baked by tools/fontbake from Debian's free fonts into run/assets/fonts.
# Included by assets/CMakeLists.txt (OM_RUN_ASSETS, OM_RUN_FILES).
#
# Sizes follow the layout: ubuntip labels fit a 300 px button from x = 60 and the subtitle
# 400 px; ubuntip_lowres keeps the objective panel's lines within 200 px; ubuntu_big_lowres
# keeps the playing screen's longest line inside a 1280 px stage, ubuntu_big a 1600 px one.

set(font_dir ${OM_RUN_ASSETS}/fonts)
set(font_files "")

# om_font_file(VAR NAME DEBIAN_PACKAGE): the path of one installed font file.
function(om_font_file var name package)
  string(MAKE_C_IDENTIFIER "OM_FONT_${name}" cache_var)
  find_file(${cache_var} ${name}
    PATHS /usr/share/fonts
    PATH_SUFFIXES truetype/open-sans opentype/linux-libertine truetype/dejavu
    NO_DEFAULT_PATH)
  if(NOT ${cache_var})
    message(FATAL_ERROR "Font ${name} not found: install the Debian package ${package} (tools/install-deps.sh)")
  endif()
  set(${var} ${${cache_var}} PARENT_SCOPE)
endfunction()

om_font_file(open_sans         OpenSans-Regular.ttf fonts-open-sans)
om_font_file(open_sans_bold    OpenSans-Bold.ttf    fonts-open-sans)
om_font_file(open_sans_italic  OpenSans-Italic.ttf  fonts-open-sans)
om_font_file(libertine         LinLibertine_R.otf   fonts-linuxlibertine)
om_font_file(libertine_display LinLibertine_DR.otf  fonts-linuxlibertine)
om_font_file(dejavu_sans       DejaVuSans.ttf       fonts-dejavu-core)

# om_font(BASE FONT_FILE SIZE [PAGES n] [STYLE fontbake options...])
function(om_font base file size)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "PAGES" "STYLE")
  if(NOT arg_PAGES)
    set(arg_PAGES 1)
  endif()
  set(outputs ${font_dir}/${base}.fnt)
  math(EXPR last "${arg_PAGES} - 1")
  foreach(page RANGE ${last})
    list(APPEND outputs ${font_dir}/${base}_${page}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND fontbake --font ${file} --size ${size} --name ${base} --out ${font_dir} --pages ${arg_PAGES} ${arg_STYLE}
    DEPENDS fontbake ${file}
    COMMENT "Baking the ${base} font"
    VERBATIM)
  set(font_files ${font_files} ${outputs} PARENT_SCOPE)
endfunction()

set(soft_shadow --shadow 2 --blur 2)
om_font(ubuntip           ${open_sans}         22)
om_font(ubuntip_lowres    ${open_sans}         17 STYLE --raise 5)
om_font(ubuntu_big        ${open_sans}         40 STYLE ${soft_shadow})
om_font(ubuntu_big_lowres ${open_sans}         32 STYLE ${soft_shadow})
om_font(numbers           ${open_sans_bold}    52 STYLE --repertoire digits --outline 2 ${soft_shadow})
om_font(libertine         ${libertine}         44 STYLE ${soft_shadow})
om_font(tip               ${open_sans_italic}  21)
# Only the manifest names these two; chapter is the one font on two pages.
om_font(chapter           ${libertine_display} 64 PAGES 2 STYLE ${soft_shadow})
om_font(info              ${dejavu_sans}       15)

list(APPEND OM_RUN_FILES ${font_files})

# A sample sheet of every font, read back from the baked files (build/<dir>/contactsheets).
set(font_fnts ${font_files})
list(FILTER font_fnts INCLUDE REGEX "\\.fnt$")
set(font_sheet ${CMAKE_BINARY_DIR}/contactsheets/fonts.png)
add_custom_command(
  OUTPUT ${font_sheet}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/contactsheets
  COMMAND fontbake --sample ${font_sheet} ${font_fnts}
  DEPENDS fontbake ${font_files}
  COMMENT "Drawing the font sample sheet"
  VERBATIM)
add_custom_target(font_sheet ALL DEPENDS ${font_sheet})
