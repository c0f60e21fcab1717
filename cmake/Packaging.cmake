# Installation rules and CPack: `--target package` makes veltrane-X.Y.Z-win64.zip from the Windows
# build and veltrane-cli_X.Y.Z_amd64.deb from the Linux one.
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "edits monitor EDIDs and stores them as driver overrides")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    # Both programs are linked statically: nothing else is needed beside them.
    install(TARGETS veltrane veltrane-cli RUNTIME DESTINATION .)
    configure_file(${packaging}/README.txt.in ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)
    install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME veltrane-${PROJECT_VERSION}-win64)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(NOT VELTRANE_SANITIZE AND NOT VELTRANE_FUZZ)
    # The manual page, made from the program's own help and version by help2man, gzipped as Debian
    # wants it.
    find_program(HELP2MAN help2man REQUIRED)
    set(man ${CMAKE_BINARY_DIR}/packaging/veltrane-cli.1)
    add_custom_command(
        OUTPUT ${man}.gz
        COMMAND ${HELP2MAN} --no-info --help-option=help --version-option=--version
                --name=${CPACK_PACKAGE_DESCRIPTION_SUMMARY} --include=${packaging}/veltrane-cli.h2m
                --output=${man} $<TARGET_FILE:veltrane-cli>
        COMMAND gzip -9nf ${man}
        DEPENDS veltrane-cli ${packaging}/veltrane-cli.h2m
        COMMENT "Writing the manual page of veltrane-cli"
        VERBATIM)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Veltrane authors <veltrane@example.org>")
    set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
    configure_file(${packaging}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
    add_custom_command(
        OUTPUT ${changelog}
        COMMAND sh -c "gzip -9nc \"$0\" >\"$1\"" ${CMAKE_BINARY_DIR}/packaging/changelog ${changelog}
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
        VERBATIM)
    add_custom_target(veltrane-cli-docs ALL DEPENDS ${man}.gz ${changelog})

    include(GNUInstallDirs)
    install(TARGETS veltrane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${packaging}/veltrane-cli.bash-completion
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME veltrane-cli)
    install(FILES ${packaging}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veltrane-cli)
    # The Linux overrides' firmware files go into the initramfs with either tool that makes it.
    install(PROGRAMS ${packaging}/initramfs-tools-hook DESTINATION ${CMAKE_INSTALL_DATADIR}/initramfs-tools/hooks
            RENAME veltrane-cli)
    install(FILES ${packaging}/dracut.conf DESTINATION lib/dracut/dracut.conf.d RENAME 50-veltrane-cli.conf)
    install(FILES ${packaging}/veltrane-cli.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME veltrane-cli)

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CPACK_DEBIAN_PACKAGE_NAME veltrane-cli)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    file(READ ${packaging}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
endif()

include(CPack)
