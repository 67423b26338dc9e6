# One half of the school year's skills, from the files of its folder: every skill is a
# model (QtCore only) and a panel (widgets). Files are found by name: *_panel.cpp/.h and
# <half>_panels.cpp/.h are panels, every other .cpp/.h a model; pictures come in *.qrc.
# Makes tamreen_skills_<half> (the models) and tamreen_skills_<half>_panels.
function(tamreen_add_skill_half half)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB model_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER model_sources EXCLUDE REGEX "_panel\\.(cpp|h)$|/${half}_panels\\.(cpp|h)$")
  file(GLOB panel_sources CONFIGURE_DEPENDS ${dir}/*_panel.cpp ${dir}/*_panel.h
       ${dir}/${half}_panels.cpp ${dir}/${half}_panels.h)
  file(GLOB resources CONFIGURE_DEPENDS ${dir}/*.qrc)

  add_library(tamreen_skills_${half} STATIC ${model_sources})
  target_include_directories(tamreen_skills_${half} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tamreen_skills_${half} PUBLIC tamreen_practice tamreen_common tamreen_words Qt6::Core)

  # Pictures come in through *.qrc; as the library is static, each panel that shows
  # one calls Q_INIT_RESOURCE so the linker keeps it.
  add_library(tamreen_skills_${half}_panels STATIC ${panel_sources} ${resources})
  target_link_libraries(tamreen_skills_${half}_panels PUBLIC tamreen_skills_${half} tamreen_practice_view
    Qt6::Widgets Qt6::Svg)
endfunction()
