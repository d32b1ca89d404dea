# cmake -DSOURCE=assets -DGENERATED=build/assets -DWORK=folder -DZIP=out.zip -P assets_zip.cmake
# One folder with the generated pack and the checked-in one over it, zipped.
file(REMOVE_RECURSE ${WORK})
file(COPY ${GENERATED}/ DESTINATION ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK})
file(GLOB_RECURSE files RELATIVE ${WORK} ${WORK}/*)
list(SORT files)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=2000-01-01 ${files}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot write ${ZIP}")
endif()
