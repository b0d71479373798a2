# `cmake --install BUILD [--prefix DIR]`: the game and battle-sim into
# DIR/bin, their data into DIR/share/roadsiege (the folder the programs look
# for beside their bin/ folder): the resources, and the art and sound the
# build generated.
include(GNUInstallDirs)
set(RS_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/roadsiege)
foreach(program roadsiege battle-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/Resources DESTINATION ${RS_INSTALL_DATA})
if(TARGET art)
  # The review sheets stay in the build.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/art DESTINATION ${RS_INSTALL_DATA}
          PATTERN "contact_*" EXCLUDE)
endif()
if(TARGET sfxgen_audio)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/audio DESTINATION ${RS_INSTALL_DATA})
endif()
