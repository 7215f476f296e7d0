# Compiles one-line sources with the include path of each layer (cmake -P): an include the layer
# may use must compile, one that runs the wrong way must fail with the header not found.
# Arguments: -DCXX=<compiler> -DWORK=<folder> and -D<LAYER>=<include folders joined by |> for
# PLATFORM, TRANSPORT, SESSION, LINKAPI, AGENTS and HXRLINK.

# layer | header | whether it must be found
set(cases
    "PLATFORM|platform/unique_fd.h|yes"
    "PLATFORM|hxcomm_records.h|no"
    "PLATFORM|linkengine/transport/middle_layer.h|no"
    "TRANSPORT|hxcomm_records.h|yes"
    "TRANSPORT|platform/unique_fd.h|yes"
    "TRANSPORT|linkengine/session/records.h|no"
    "TRANSPORT|hxcomm.h|no"
    "SESSION|linkengine/transport/middle_layer.h|yes"
    "SESSION|linkapi/handle_manager.h|no"
    "SESSION|agents/common/agent_host.h|no"
    "SESSION|tools/common/tool_options.h|no"
    "LINKAPI|linkengine/session/comm_proxy.h|yes"
    "LINKAPI|agents/common/agent_host.h|no"
    "LINKAPI|tools/common/tool_options.h|no"
    "AGENTS|linkengine/session/comm_server.h|yes"
    "AGENTS|linkapi/handle_manager.h|no"
    "AGENTS|tools/common/tool_options.h|no"
    "HXRLINK|hxcomm.h|yes"
    "HXRLINK|tools/common/tool_options.h|yes"
    "HXRLINK|linkengine/session/comm_client.h|no"
    "HXRLINK|linkengine/transport/middle_layer.h|no"
    "HXRLINK|agents/common/agent_host.h|no")

file(MAKE_DIRECTORY ${WORK})
set(failures 0)
set(n 0)
foreach(c ${cases})
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 layer)
    list(GET parts 1 header)
    list(GET parts 2 wanted)
    string(REPLACE "|" ";" dirs "${${layer}}")
    set(flags)
    foreach(d ${dirs})
        list(APPEND flags -I${d})
    endforeach()
    math(EXPR n "${n} + 1")
    set(src ${WORK}/case${n}.cpp)
    file(WRITE ${src} "#include <${header}>\n")
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${src}
        RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(wanted STREQUAL "yes" AND NOT rc EQUAL 0)
        message(SEND_ERROR "${layer} cannot include ${header}:\n${err}")
        math(EXPR failures "${failures} + 1")
    elseif(wanted STREQUAL "no")
        string(FIND "${err}" "${header}: No such file or directory" at)
        if(rc EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "${layer} includes ${header} (exit ${rc}):\n${err}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of ${n} include checks failed")
endif()
message(STATUS "${n} include checks passed")
