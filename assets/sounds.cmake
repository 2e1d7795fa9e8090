# Sound effects and music themes: synthesized by tools/synth into run/assets/sounds and
# run/assets/music. Included by assets/CMakeLists.txt (OM_RUN_ASSETS, OM_RUN_FILES).
# One command per file, so the build can make them side by side.

set(effect_names flame flameup haiku lose mean menu ShowMask start)
set(theme_names angelos_lament end_of_war main space_kanun time_to_wake_up)

foreach(name ${effect_names})
  set(ogg ${OM_RUN_ASSETS}/sounds/${name}.ogg)
  add_custom_command(
    OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OM_RUN_ASSETS}/sounds
    COMMAND synth effect ${name} ${ogg}
    DEPENDS synth
    COMMENT "Synthesizing the ${name} sound"
    VERBATIM)
  list(APPEND OM_RUN_FILES ${ogg})
endforeach()

foreach(name ${theme_names})
  set(ogg ${OM_RUN_ASSETS}/music/${name}.ogg)
  add_custom_command(
    OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OM_RUN_ASSETS}/music
    COMMAND synth theme ${name} ${ogg}
    DEPENDS synth
    COMMENT "Synthesizing the ${name} theme"
    VERBATIM)
  list(APPEND OM_RUN_FILES ${ogg})
endforeach()
