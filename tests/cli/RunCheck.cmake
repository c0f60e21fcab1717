# Runs one command-line check (see veltrane_cli_test in CliTest.cmake):
#   cmake -DFOLDER=dir [-DEXIT=n] [-DOUTPUT=regex | -DGOLDEN=file] [-DERROR=regex] [-DNEEDS=path|...]
#         -P RunCheck.cmake -- COMMAND [ARGUMENTS...]
# The command runs in FOLDER, emptied first. The check passes when the command exits with EXIT (0
# when not given), its standard output matches OUTPUT or equals the contents of GOLDEN, and its
# standard error matches ERROR; an output without its expectation must be empty. A path of NEEDS
# that is absent skips the check.
cmake_minimum_required(VERSION 3.25)

set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_separator TRUE)
    endif()
endforeach()
if(command STREQUAL "")
    message(FATAL_ERROR "no command after --")
endif()

string(REPLACE "|" ";" needs "${NEEDS}")
foreach(path IN LISTS needs)
    if(NOT EXISTS "${path}")
        message("VELTRANE-SKIP: ${path} is absent")
        return()
    endif()
endforeach()

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND ${command} WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE error)

# A COMMAND check that cannot run here says why and exits 77.
if(status EQUAL 77 AND error MATCHES "^VELTRANE-SKIP: ")
    message("${error}")
    return()
endif()

if(NOT DEFINED EXIT)
    set(EXIT 0)
endif()
set(failures "")
if(NOT status STREQUAL EXIT)
    string(APPEND failures "exit status ${status}, expected ${EXIT}\n")
endif()
if(DEFINED GOLDEN)
    file(READ "${GOLDEN}" expected)
    if(NOT output STREQUAL expected)
        file(WRITE "${FOLDER}/output.txt" "${output}")
        string(APPEND failures "output differs from ${GOLDEN}: diff -u ${GOLDEN} ${FOLDER}/output.txt\n")
    endif()
elseif(DEFINED OUTPUT)
    if(NOT output MATCHES "${OUTPUT}")
        string(APPEND failures "output does not match ${OUTPUT}\n")
    endif()
elseif(NOT output STREQUAL "")
    string(APPEND failures "unexpected output\n")
endif()
if(DEFINED ERROR)
    if(NOT error MATCHES "${ERROR}")
        string(APPEND failures "error output does not match ${ERROR}\n")
    endif()
elseif(NOT error STREQUAL "")
    string(APPEND failures "unexpected error output\n")
endif()

if(failures)
    list(JOIN command " " shown)
    message("${shown}\n${failures}--- output:\n${output}--- error output:\n${error}---")
    message(FATAL_ERROR "check failed")
endif()
