cmake_minimum_required(VERSION 3.25)

set(windowsLibraries advapi32 comdlg32 gdi32 imm32 kernel32 msimg32 msvcrt ole32 setupapi shell32 user32 version ws2_32)

function(expect_same what actual expected)
    list(SORT actual)
    list(SORT expected)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${what}: found \"${actual}\", expected \"${expected}\"")
    endif()
endfunction()

# check_dll(<file> <export>...)
function(check_dll file)
    execute_process(COMMAND ${OBJDUMP} -p ${DIST}/${file} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "file format [^\n]+" format "${headers}")
    expect_same("${file}" "${format}" "file format pei-i386")

    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    string(TOLOWER "${imports}" imports)
    list(TRANSFORM imports REPLACE "dll name: (.*)\\.dll" "\\1")
    list(REMOVE_ITEM imports ${windowsLibraries})
    expect_same("Foreign imports of ${file}" "${imports}" "")

    string(REGEX MATCH "Name Pointer\\] Table\n(\t[^\n]+\n)+" exports "${headers}")
    string(REGEX MATCHALL "\t[^\n]+" exports "${exports}")
    list(TRANSFORM exports REPLACE ".* " "")
    expect_same("Exports of ${file}" "${exports}" "${ARGN}")
endfunction()

file(GLOB_RECURSE files RELATIVE ${DIST} ${DIST}/*)
expect_same("Files" "${files}"
    "Velmar_KVD-390.dll;Velmar_KVD-390.chm;Velmar_KVD-390_nxo.chm;Velmar_KVD-390/sigdec.dll")
check_dll(Velmar_KVD-390.dll kplPluginInit kplPluginStart kplPluginNotify kplPluginDone)
check_dll(Velmar_KVD-390/sigdec.dll CreateInstance RunP25BManager)
