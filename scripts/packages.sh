# Debian packages, sourced by the README's commands.
BUILD_PACKAGES=(cmake make g++ libgtest-dev libbenchmark-dev help2man)
WINDOWS_PACKAGES=(googletest mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth imagemagick)
REFERENCE_PACKAGES=(xcvt edid-decode)
# clang with its compiler runtime, which holds libFuzzer and the sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The Debian package's tools: dpkg-shlibdeps for its dependencies, lintian for its checks.
PACKAGING_PACKAGES=(dpkg-dev lintian)
