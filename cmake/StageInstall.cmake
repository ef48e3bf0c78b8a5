# Stages the shipped files of FROM into the installation folder TO without replacing what the
# installation wrote:   cmake -DFROM=<resources> -DTO=<installation folder> -P StageInstall.cmake
#
# TO/.staged lists each staged file's SHA-256 as it was copied. A shipped file is copied where
# TO lacks it, or where it changed since it was staged and the staged copy still holds what was
# copied; a staged copy that the workstation changed (a saved database, the preferences) stays,
# and so does a different file the folder held before the shipped one was first listed. In a
# folder staged before the list existed, a copy that differs is replaced only when it is older
# than the shipped file. Each copy is written under a temporary name and renamed, and the
# list last, so that a stop at any point leaves whole files and a list that the next staging
# completes.

cmake_minimum_required(VERSION 3.25)

if(NOT FROM OR NOT TO)
    message(FATAL_ERROR "StageInstall.cmake: FROM and TO name the shipped and the installation folder")
endif()

set(list_file "${TO}/.staged")
# The mark of a file the folder held, different from the shipped one, before it was listed.
set(own_copy "-")

set(have_list FALSE)
if(EXISTS "${list_file}")
    set(have_list TRUE)
    file(STRINGS "${list_file}" lines)
    foreach(line IN LISTS lines)
        string(FIND "${line}" " " space)
        if(space GREATER 0)
            string(SUBSTRING "${line}" 0 ${space} hash)
            math(EXPR start "${space} + 1")
            string(SUBSTRING "${line}" ${start} -1 path)
            string(MD5 key "${path}")
            set("staged_${key}" "${hash}")
        endif()
    endforeach()
endif()

function(stage_copy path)
    get_filename_component(folder "${TO}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${FROM}/${path}" "${TO}/${path}.staging")
    file(RENAME "${TO}/${path}.staging" "${TO}/${path}")
endfunction()

file(GLOB_RECURSE shipped RELATIVE "${FROM}" LIST_DIRECTORIES false "${FROM}/*")
list(SORT shipped)
set(listing "")
foreach(path IN LISTS shipped)
    file(SHA256 "${FROM}/${path}" shipped_hash)
    string(MD5 key "${path}")
    set(recorded "${staged_${key}}")
    set(entry "${shipped_hash}")
    if(NOT EXISTS "${TO}/${path}")
        stage_copy("${path}")
    else()
        file(SHA256 "${TO}/${path}" staged_hash)
        if(staged_hash STREQUAL shipped_hash)
            # Already the shipped file.
        elseif(recorded STREQUAL staged_hash)
            stage_copy("${path}")
        elseif(NOT recorded STREQUAL "")
            set(entry "${recorded}")
            if(NOT recorded STREQUAL own_copy AND NOT recorded STREQUAL shipped_hash)
                message(STATUS "Staging keeps ${TO}/${path}: the installation changed it; the shipped one changed too")
            endif()
        else()
            file(TIMESTAMP "${FROM}/${path}" shipped_time "%s" UTC)
            file(TIMESTAMP "${TO}/${path}" staged_time "%s" UTC)
            if(NOT have_list AND staged_time LESS shipped_time)
                stage_copy("${path}")
            else()
                set(entry "${own_copy}")
                message(STATUS "Staging keeps ${TO}/${path}: it differs from the shipped one")
            endif()
        endif()
    endif()
    string(APPEND listing "${entry} ${path}\n")
endforeach()

file(WRITE "${list_file}.staging" "${listing}")
file(RENAME "${list_file}.staging" "${list_file}")
