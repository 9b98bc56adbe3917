# Where an installed game keeps its resources. The game looks for them relative to its own folder, so that an
# installed tree works wherever it is put.

include(GNUInstallDirs)
set(TOPSY_SHARE_FOLDER ${CMAKE_INSTALL_DATADIR}/topsy-tower)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_DATADIR BASE_DIRECTORY ${CMAKE_INSTALL_FULL_BINDIR}
           OUTPUT_VARIABLE TOPSY_INSTALLED_RESOURCES)
cmake_path(APPEND TOPSY_INSTALLED_RESOURCES topsy-tower)
