# Copies the default settings.ini beside the program when there is none; an existing
# file is a school's own and is left alone.
if(NOT EXISTS "${OUT}")
  configure_file("${IN}" "${OUT}" COPYONLY)
endif()
