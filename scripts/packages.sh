# Debian packages, sourced by the README's commands.
BUILD_PACKAGES=(cmake make g++ libgtest-dev libbenchmark-dev help2man)
WINDOWS_PACKAGES=(googletest mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth imagemagick)
# Reference tools of the tests: cvt, edid-decode, and xxd and hexdump (bsdextrautils) for their dumps.
REFERENCE_PACKAGES=(xcvt edid-decode xxd bsdextrautils)
# clang with its compiler runtime, which holds libFuzzer and the sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The release packages' tools: dpkg-shlibdeps for the Debian package's dependencies, lintian for its
# checks, and x11-utils (xwininfo, xprop) to read the Windows program's icons from the X server.
PACKAGING_PACKAGES=(dpkg-dev lintian x11-utils)
# The real-kernel test: Debian's kernel with its modules (virtio-gpu among them), QEMU to boot it,
# and busybox and cpio for its initramfs.
KERNEL_TEST_PACKAGES=(linux-image-amd64 qemu-system-x86 busybox-static cpio)
