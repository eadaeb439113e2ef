# Installs the kelwrapper component into a fresh prefix, builds the C caller
# against it with the flags pkg-config gives, and runs it. Run as:
#   cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE=... -DCC=... -DCXX=... -DSANITIZE=... -P
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component kelwrapper)

file(GLOB_RECURSE pcfiles ${PREFIX}/*/kelwrapper.pc)
list(LENGTH pcfiles found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "kelwrapper.pc not installed under ${PREFIX}")
endif()
get_filename_component(pcdir ${pcfiles} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pcdir})
run(pkg-config --cflags kelwrapper)
separate_arguments(cflags UNIX_COMMAND "${output}")
run(pkg-config --libs kelwrapper)
separate_arguments(libs UNIX_COMMAND "${output}")
run(pkg-config --variable=libdir kelwrapper)
string(STRIP "${output}" libdir)

# Sanitizer builds link with the C++ driver, which brings the C++ parts of
# the runtimes the library's instrumented code needs.
set(sanitize "")
set(linker ${CC})
if(SANITIZE STREQUAL "address")
  set(sanitize -fsanitize=address,undefined)
  set(linker ${CXX})
elseif(SANITIZE STREQUAL "thread")
  set(sanitize -fsanitize=thread)
  set(linker ${CXX})
endif()

run(${CC} -std=c99 -Wall -Wextra -Werror ${sanitize} ${cflags} -c ${SOURCE} -o ${PREFIX}/kel_c_test.o)
run(${linker} ${sanitize} ${PREFIX}/kel_c_test.o -o ${PREFIX}/kel_c_test ${libs} -Wl,-rpath,${libdir})
execute_process(COMMAND ${PREFIX}/kel_c_test ${PREFIX}/root RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the C caller built against the installed copy failed (${status})")
endif()
