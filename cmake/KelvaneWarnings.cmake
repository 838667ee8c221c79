# Our own targets build with every warning. Our own checks (scripts/test, and so CI) also treat
# each warning as an error; an ordinary build does not, so a packager's build or a newer compiler
# with a new (or a false) warning still builds.
option(KELVANE_WERROR "Treat every warning in our own targets as an error" OFF)

function(kelvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(KELVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
