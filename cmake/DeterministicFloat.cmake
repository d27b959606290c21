# Code whose floating-point results are part of the ride contract (physics and
# race step) links this interface target: the same source must give the same
# bits in every build, debug or release, g++ or clang, on any x86-64 CPU.
add_library(deterministic_fp INTERFACE)
target_compile_options(deterministic_fp INTERFACE
  -ffp-contract=off
  -fno-fast-math
  -msse2
  -mfpmath=sse
  $<$<CXX_COMPILER_ID:GNU>:-fexcess-precision=standard>)
