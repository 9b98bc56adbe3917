# A target that bakes the art and the sounds of `source` into `destination`. It runs with every build, and the bake
# itself works out what has changed.
function(topsy_bake target source destination)
    add_custom_target(${target} ALL COMMAND topsy-bake ${source} ${destination} COMMENT "Baking ${target}" VERBATIM)
endfunction()

# The programs look for their resources beside themselves, in baked/ and content/.
topsy_bake(shipped-content ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/baked)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)

foreach(font Comfortaa-Bold.ttf NotoSansArabic-Bold.ttf)
    find_file(TOPSY_FONT_${font} ${font} PATH_SUFFIXES share/fonts/truetype/comfortaa share/fonts/truetype/noto REQUIRED)
    configure_file(${TOPSY_FONT_${font}} baked/fonts/${font} COPYONLY)
endforeach()
