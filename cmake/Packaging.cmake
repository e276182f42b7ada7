# `cpack` in the build tree makes a Debian package of what `cmake --install`
# puts in place: the programs in bin/, the fonts and the help text in
# share/dalmoe/, the desktop entry and the icons.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dalmoe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project's own address, as its commits give it.
set(CPACK_PACKAGE_CONTACT "dalmoe developers <maintainers@users.noreply.c-seed-1286a6d2.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hangul text editor for Johab, KS C 5601 and five other Korean codes")
set(CPACK_PACKAGE_DESCRIPTION
  "dalmoe is a multi-document Hangul text editor that draws every Korean
character itself from bitmap fonts, types Korean through its own 2- and
3-beolsik input, and reads and writes text in seven Korean codes. With it
come hanconv (a converter among those codes and UTF-8), hanrender (text to
PNG) and hantype (keys typed in the wrong input mode turned into Hangul).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Hangul-Hanja dictionary the Hanja key reads at run time (not a library,
# so the shared-library scan cannot find it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libhangul-data")
set(CPACK_STRIP_FILES ON)
# No Homepage field: the project has no public page yet, and a placeholder
# would send users nowhere.
include(CPack)
