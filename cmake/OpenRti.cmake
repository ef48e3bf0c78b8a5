# The OpenRTI run-time infrastructure that generated federates are compiled against and run with
# in the tests: built once per build folder from the source archive, under a folder named after
# the archive, so that a rebuild of the tree reuses it.
set(BRX_OPENRTI_ARCHIVE "${PROJECT_SOURCE_DIR}/../shared/rti/OpenRTI-814a210.tar.gz"
    CACHE FILEPATH "The OpenRTI source archive")

if(NOT EXISTS "${BRX_OPENRTI_ARCHIVE}")
    message(STATUS "OpenRTI archive not found (${BRX_OPENRTI_ARCHIVE}): the RTI tests report it")
    set(BRX_OPENRTI_PREFIX "")
    return()
endif()

include(ExternalProject)
include(ProcessorCount)
ProcessorCount(openrti_jobs)
if(openrti_jobs LESS 1 OR openrti_jobs GREATER 8)
    set(openrti_jobs 8)
endif()
get_filename_component(openrti_name "${BRX_OPENRTI_ARCHIVE}" NAME_WE)
set(openrti_root "${CMAKE_BINARY_DIR}/rti/${openrti_name}")
set(BRX_OPENRTI_PREFIX "${openrti_root}/install")
ExternalProject_Add(brx_openrti
    URL "${BRX_OPENRTI_ARCHIVE}"
    PREFIX "${openrti_root}"
    INSTALL_DIR "${BRX_OPENRTI_PREFIX}"
    CMAKE_ARGS
        -G Ninja
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
        -DOPENRTI_ENABLE_PYTHON_BINDINGS=OFF
    # Only the libraries and the server: OpenRTI's own tests are left out of the build.
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${openrti_jobs}
        --target RTI-NG FedTime rti1516 fedtime1516 rti1516e fedtime1516e rtinode
    INSTALL_COMMAND ${CMAKE_COMMAND} --install <BINARY_DIR>
    BUILD_BYPRODUCTS "${BRX_OPENRTI_PREFIX}/lib/libRTI-NG.so" "${BRX_OPENRTI_PREFIX}/bin/rtinode")
