# veltrane_cli_test(NAME name [EXIT status] [OUTPUT regex | GOLDEN file] [ERROR regex] [NEEDS path...]
#                   ARGS argument... | COMMAND command...)
# A check that runs veltrane-cli with ARGS (or any COMMAND) in a fresh folder of its own and passes
# when the exit status (0 when not given) and both outputs are as expected, all at once: standard
# output matches OUTPUT or equals GOLDEN's contents, standard error matches ERROR, and an output
# without an expectation is empty. The regexes are CMake's, matched against the whole output (^ and
# $ anchor at its start and end). A check whose NEEDS path is absent is skipped. The arguments of
# the command cannot hold a semicolon (CMake splits lists there); the expectations can.
set(VELTRANE_RUN_CHECK ${CMAKE_CURRENT_LIST_DIR}/RunCheck.cmake)

function(veltrane_cli_test)
    cmake_parse_arguments(PARSE_ARGV 0 check "" "NAME;EXIT;OUTPUT;GOLDEN;ERROR" "NEEDS;ARGS;COMMAND")
    if(check_ARGS)
        set(command $<TARGET_FILE:veltrane-cli> ${check_ARGS})
    else()
        set(command ${check_COMMAND})
    endif()
    set(options -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/checks/${check_NAME})
    foreach(option EXIT OUTPUT GOLDEN ERROR)
        if(DEFINED check_${option})
            string(REPLACE ";" "\\;" value "${check_${option}}")
            list(APPEND options "-D${option}=${value}")
        endif()
    endforeach()
    if(check_NEEDS)
        list(JOIN check_NEEDS "|" needs)
        list(APPEND options "-DNEEDS=${needs}")
    endif()
    add_test(NAME ${check_NAME} COMMAND ${CMAKE_COMMAND} ${options} -P ${VELTRANE_RUN_CHECK} -- ${command})
    set_tests_properties(${check_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "VELTRANE-SKIP: ")
endfunction()

# veltrane_cli_error_test(name status message argument...): veltrane-cli with the arguments exits
# with status, prints exactly the message (one line) on standard error and nothing on standard output.
function(veltrane_cli_error_test name status message)
    string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" escaped "${message}")
    veltrane_cli_test(NAME ${name} EXIT ${status} ERROR "^${escaped}\n$" ARGS ${ARGN})
endfunction()
