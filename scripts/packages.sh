# Debian packages, sourced by the README's commands.
BUILD_PACKAGES=(cmake make g++ libgtest-dev libbenchmark-dev)
WINDOWS_PACKAGES=(googletest mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth imagemagick)
# Reference tools of the tests: cvt, edid-decode, and xxd and hexdump (bsdextrautils) for their dumps.
REFERENCE_PACKAGES=(xcvt edid-decode xxd bsdextrautils)
# clang with its compiler runtime, which holds libFuzzer and the sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
