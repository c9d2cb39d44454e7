# The interface's fonts come from the system's packages and are copied beside the programs.
function(torvane_font name file folder)
    find_file(FONT_${name} ${file} PATHS ${CMAKE_SYSTEM_PREFIX_PATH} PATH_SUFFIXES share/fonts/${folder} REQUIRED)
    configure_file(${FONT_${name}} ${PROJECT_BINARY_DIR}/fonts/${name} COPYONLY)
endfunction()

torvane_font(body.otf Inter-Medium.otf opentype/inter)
torvane_font(strong.otf Inter-Bold.otf opentype/inter)
torvane_font(title.otf Play-Bold.otf opentype/play)
torvane_font(icons.ttf materialdesignicons-webfont.ttf truetype/materialdesignicons-webfont)
