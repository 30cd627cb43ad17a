function(wh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(WILDHAUL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(WILDHAUL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis under the sanitizers reports std::variant members
    # (an ActionList entry's default argument) as maybe-uninitialized; the
    # release build keeps the check.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
