cmake_minimum_required(VERSION 3.25)

# cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
#
# Every source file belongs to the layer its folder names; an #include may only point at
# its own layer or at one the table below allows. Core layers never include widget
# headers. Fails with the list of offending lines.

# layer | the layers it may include besides itself
set(allowed
    "common|"
    "vexal|common"
    "simulator|common"
    "base|common"
    "base_ui|base common vexal"
    "link|base common simulator"
    "link_ui|link base_ui base common simulator"
    "config|base common"
    "config_ui|config base_ui base common"
    "compare|config base common"
    "compare_ui|compare config config_ui base_ui base common"
    "sheet|compare config base common"
    "sheet_ui|sheet compare config base_ui base common"
    "archive|compare config base common"
    "archive_ui|archive compare compare_ui config base_ui base common"
    "exchange|archive compare config link base common simulator"
    "exchange_ui|exchange archive compare config link link_ui archive_ui compare_ui base_ui base common simulator"
    "pages|exchange archive compare sheet config link base common simulator"
    "pages_ui|pages exchange archive compare sheet config link pages_ui exchange_ui link_ui archive_ui compare_ui sheet_ui config_ui base_ui base common simulator"
    "app|pages exchange archive compare sheet config link base common simulator"
    "app_ui|app pages_ui exchange_ui archive_ui compare_ui sheet_ui link_ui config_ui base_ui pages exchange archive compare sheet config link base common vexal simulator"
    # kelmctl draws the configuration sheet through sheet_ui's painter on Qt's offscreen
    # platform; it includes no widget or GUI header itself.
    "kelmctl|app pages exchange archive compare sheet sheet_ui config link base common simulator"
    "lexmend|common"
    "lexmend_ui|lexmend common vexal"
)
# Layers without widgets: they must not include Qt's widget, GUI or PDF modules.
set(core_layers common simulator base link config compare sheet archive exchange pages app kelmctl lexmend)
# The program's subsystem folders, named in includes from the program's own root.
set(program_areas base link config compare sheet archive exchange pages app)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layers: SOURCE_DIR not given")
endif()

# The layer of a path relative to the tree ("kelmprog/link/ui/x.cpp") or of an include
# ("link/ui/x.h", "common/text.h"); empty when the path is in no checked layer.
function(layer_of path out)
    set(layer "")
    string(REGEX REPLACE "^kelmprog/" "" rest "${path}")
    string(REGEX MATCH "^([a-z]+)(/ui/)?" m "${rest}")
    set(top "${CMAKE_MATCH_1}")
    set(ui "${CMAKE_MATCH_2}")
    if(top IN_LIST program_areas OR top STREQUAL "lexmend")
        set(layer "${top}")
        if(ui)
            set(layer "${top}_ui")
        endif()
    elseif(top MATCHES "^(common|vexal|simulator|kelmctl)$")
        set(layer "${top}")
    endif()
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()

set(failures "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/common/*" "${SOURCE_DIR}/vexal/*" "${SOURCE_DIR}/simulator/*"
    "${SOURCE_DIR}/kelmprog/*" "${SOURCE_DIR}/kelmctl/*" "${SOURCE_DIR}/lexmend/*")
list(FILTER sources INCLUDE REGEX "\\.(h|cpp|def)$")
set(checked 0)
foreach(file IN LISTS sources)
    layer_of("${file}" from)
    if(from STREQUAL "")
        string(APPEND failures "  ${file}: in no layer (add its folder to cmake/check_layers.cmake)\n")
        continue()
    endif()
    set(may "")
    foreach(row IN LISTS allowed)
        string(REPLACE "|" ";" parts "${row}")
        list(GET parts 0 name)
        if(name STREQUAL from)
            list(LENGTH parts n)
            if(n GREATER 1)
                list(GET parts 1 may)
                string(REPLACE " " ";" may "${may}")
            endif()
        endif()
    endforeach()
    list(APPEND may "${from}")
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
        math(EXPR checked "${checked} + 1")
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            layer_of("${CMAKE_MATCH_1}" to)
            if(NOT to STREQUAL "" AND NOT to IN_LIST may)
                string(APPEND failures "  ${file} (${from}) includes ${CMAKE_MATCH_1} (${to})\n")
            endif()
        elseif(from IN_LIST core_layers AND line MATCHES "<(Qt(Widgets|Gui|PdfWidgets|Pdf)/|Q(Widget|Dialog|MainWindow|Application|Painter|Pixmap|Image|Icon|Abstract(Item|Button|Scroll))[A-Za-z]*>)")
            string(APPEND failures "  ${file} (${from}, no widgets) includes <${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "Includes that point up a layer, or widgets in a core layer:\n${failures}")
endif()
message(STATUS "check_layers: ${checked} include lines in ${SOURCE_DIR} point down or sideways within their layer")
