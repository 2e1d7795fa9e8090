# Sound effects and music themes: synthesized by tools/synth into run/assets/sounds and
# run/assets/music. Included by assets/CMakeLists.txt (OM_RUN_ASSETS, OM_RUN_FILES).
# One command per file, so the build can make them side by side.

set(effect_names flame flameup haiku lose mean menu ShowMask start)
set(theme_names angelos_lament end_of_war main space_kanun time_to_wake_up)

set(effect_folder sounds)
set(theme_folder music)

foreach(kind effect theme)
  set(folder ${OM_RUN_ASSETS}/${${kind}_folder})
  foreach(name ${${kind}_names})
    set(ogg ${folder}/${name}.ogg)
    add_custom_command(
      OUTPUT ${ogg}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND synth ${kind} ${name} ${ogg}
      DEPENDS synth
      COMMENT "Synthesizing the ${name} ${kind}"
      VERBATIM)
    list(APPEND OM_RUN_FILES ${ogg})
  endforeach()
endforeach()

# The sound data tests measure the files with the synth's own loudness meter.
if(TARGET test_data)
  target_link_libraries(test_data PRIVATE synth_kit)
endif()
