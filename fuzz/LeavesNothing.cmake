# Replays a fuzz target over its corpus with a temporary folder of its own
# and fails when anything is left in that folder afterwards: a target cleans
# up what it creates, so that a campaign of millions of inputs leaves the
# temporary folder as it found it.
#   cmake -DREPLAY=<replay binary> -DINPUTS=<corpus folder> -DSCRATCH=<folder> -P LeavesNothing.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${SCRATCH}" "${REPLAY}" "${INPUTS}" RESULT_VARIABLE rc)
file(GLOB left "${SCRATCH}/*")
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay failed (${rc})")
endif()
if(left)
  message(FATAL_ERROR "left in the temporary folder: ${left}")
endif()
