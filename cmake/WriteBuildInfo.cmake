# Writes the build-information resource "jenkins_build_info" (a JSON object of texts) that the developer
# tools show: the build number (the CI's BUILD_NUMBER, else the commit count), the branch and the commit.
# Run with -DSOURCE_DIR=... -DOUTPUT=...; the file is rewritten only when its text changes, so an unchanged
# checkout rebuilds nothing.
find_package(Git QUIET)
set(branch "")
set(commit "")
set(count "")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --abbrev-ref HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                    OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                    OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(DEFINED ENV{BUILD_NUMBER} AND NOT "$ENV{BUILD_NUMBER}" STREQUAL "")
    set(number "$ENV{BUILD_NUMBER}")
elseif(NOT count STREQUAL "")
    set(number "${count}")
else()
    set(number "0")
endif()
if(DEFINED ENV{GIT_BRANCH} AND NOT "$ENV{GIT_BRANCH}" STREQUAL "")
    set(branch "$ENV{GIT_BRANCH}")
endif()
# Only characters that need no escaping in JSON text reach the file.
foreach(name number branch commit)
    string(REGEX REPLACE "[^A-Za-z0-9._/+-]" "_" ${name} "${${name}}")
endforeach()
set(text "{\n  \"BuildNumber\": \"${number}\",\n  \"GitBranch\": \"${branch}\",\n  \"GitCommitHash\": \"${commit}\"\n}\n")
set(old "")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
