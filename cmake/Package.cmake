# The Debian package (scripts/package): both programs in the system's program folder, the desktop
# entry and its icon. An installed program keeps each user's configuration and users file in that
# user's configuration folder (~/.config/zedera), so the package ships none.

include(GNUInstallDirs)
install(TARGETS zedera zedera-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zedera.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zedera.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zedera)

# Packaging installs the two programs only; the tests and benchmarks need not be built for it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zedera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zedera")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Administração da frota de veículos de uma prefeitura")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Cadastro de veículos, motoristas e documentos; viagens, abastecimentos, manutenção, ordens de serviço "
    "e lubrificação; resumo mensal e relatórios. Trabalha sobre o banco Firebird da prefeitura: o motor "
    "embutido numa estação só, o servidor Firebird para várias estações. O programa zedera-db cria, "
    "instala e atualiza o banco.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipe Zedera <zedera@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Named, not computed by dpkg-shlibdeps, so that the package is the same on every build machine.
# The plug-ins are loaded at run time and no linker would find them: the database driver
# (libqt6sql6-ibase), the window system's (qt6-qpa-plugins) and Firebird's embedded engine
# (firebird3.0-server-core), which opens a database file without a server. The server itself is
# only needed when several workstations share one database.
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6sql6, libqt6printsupport6, libqt6network6, libqt6charts6, "
    "libqt6opengl6, libqt6openglwidgets6, libopengl0, libglx0, "
    "libqt6sql6-ibase, qt6-qpa-plugins, libfbclient2, firebird3.0-server-core, libsodium23, libxlsxwriter4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-server")
include(CPack)

# Builds the package as scripts/package does and reads it back.
# A build with the sanitizers links their runtimes into both programs: the test then accepts those
# libraries, which only a test build carries, and runs the programs with the sanitizers' settings.
if(ZEDERA_SANITIZE)
  set(ZEDERA_PACKAGE_BUILD sanitized)
else()
  set(ZEDERA_PACKAGE_BUILD release)
endif()
add_test(NAME package COMMAND ${PROJECT_SOURCE_DIR}/packaging/check-package.sh ${PROJECT_SOURCE_DIR}
                              ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${ZEDERA_PACKAGE_BUILD})
set_tests_properties(package PROPERTIES TIMEOUT 600 ENVIRONMENT "${ZEDERA_SANITIZER_ENV}")
