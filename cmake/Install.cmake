# The installed game: the programs in PREFIX/bin, the peer module in PREFIX/lib/torvane, and the content, the baked
# content and the fonts in PREFIX/share/torvane, where the programs look for them when they run from there.
install(TARGETS torvane torvane-services RUNTIME DESTINATION bin)
install(TARGETS peer-module LIBRARY DESTINATION lib/torvane)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/torvane/content)
install(DIRECTORY ${PROJECT_BINARY_DIR}/baked ${PROJECT_BINARY_DIR}/fonts DESTINATION share/torvane)
