# Code whose floating-point results are part of the ride contract (physics and
# race step) links this interface target: the same source must give the same
# bits in every build, debug or release, g++ or clang, on any x86-64 CPU.
# With SSE2 arithmetic x86-64 evaluates float and double in their own
# precision (FLT_EVAL_METHOD 0); -fexcess-precision=standard states that
# where the compiler accepts it for C++ (g++ 13 and later).
add_library(deterministic_fp INTERFACE)
target_compile_options(deterministic_fp INTERFACE
  -ffp-contract=off
  -fno-fast-math
  -msse2
  -mfpmath=sse
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,13>>:-fexcess-precision=standard>)
