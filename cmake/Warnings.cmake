# Warnings for the project's own targets: call bx_warnings(<target>).
function(bx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
endfunction()
