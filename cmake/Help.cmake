# kvd_help(<target> NAME <file name without .chm> PAGE <HTML file>)
# A help file in dist/, made from one page. Each <h2 id="..."> of the page is an entry in its contents.
function(kvd_help target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;PAGE" "")
    find_program(KVD_CHMCMD chmcmd REQUIRED)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target})
    # Copying the page also has CMake run again when it changes.
    configure_file(${arg_PAGE} ${folder}/page.html COPYONLY)
    file(READ ${folder}/page.html page)

    set(entries "")
    set(heading "<h2 id=\"([^\"]+)\">([^<;]+)</h2>")
    string(REGEX MATCHALL ${heading} headings "${page}")
    foreach(found IN LISTS headings)
        string(REGEX MATCH ${heading} found "${found}")
        string(APPEND entries "<li><object type=\"text/sitemap\">"
            "<param name=\"Name\" value=\"${CMAKE_MATCH_2}\">"
            "<param name=\"Local\" value=\"page.html#${CMAKE_MATCH_1}\"></object>\n")
    endforeach()
    file(CONFIGURE OUTPUT ${folder}/contents.hhc CONTENT "<html><body><ul>\n${entries}</ul></body></html>\n")

    string(REGEX MATCH "<title>([^<]+)</title>" found "${page}")
    file(CONFIGURE OUTPUT ${folder}/help.hhp CONTENT "[OPTIONS]
Compiled file=help.chm
Contents file=contents.hhc
Default topic=page.html
Language=0x409
Title=${CMAKE_MATCH_1}

[FILES]
page.html
")

    set(output ${KVD_DIST_DIR}/${arg_NAME}.chm)
    add_custom_command(OUTPUT ${output}
        COMMAND ${KVD_CHMCMD} --no-html-scan help.hhp > chmcmd.log
        COMMAND ${CMAKE_COMMAND} -E copy help.chm ${output}
        DEPENDS ${folder}/page.html ${folder}/contents.hhc ${folder}/help.hhp
        WORKING_DIRECTORY ${folder})
    add_custom_target(${target} ALL DEPENDS ${output})
    add_dependencies(dist ${target})
endfunction()
