#!/usr/bin/env bash
# veltrane-cli --drm on a booted Debian kernel: QEMU with virtio-gpu (connector card0-Virtual-1 and
# QEMU's EDID), a busybox initramfs with the driver's modules and the static veltrane-cli inside.
# The first boot checks list, export, import --live and delete --live against sysfs; the next boots
# take the printed kernel parameter, in each spelling the kernel honours, and the written firmware
# file, and check that the kernel loaded it. Exits 77 (skipped) where QEMU, a kernel with virtio-gpu
# or busybox is missing.
# Usage: kernel-test.sh VELTRANE-CLI INPUT-EDID WORK-FOLDER
set -u
cli=$1 input=$2 work=$3
skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

qemu=$(command -v qemu-system-x86_64) || skip "qemu-system-x86_64 is not installed (qemu-system-x86)"
busybox=/bin/busybox
[ -x "$busybox" ] && "$busybox" --list | grep -qx insmod || skip "busybox-static is not installed"
command -v cpio >/dev/null || skip "cpio is not installed"
kernel= modules=
for image in /boot/vmlinuz-*; do
    release=${image#/boot/vmlinuz-}
    if [ -r "$image" ] && grep -q "/virtio-gpu.ko[^:]*:" "/lib/modules/$release/modules.dep" 2>/dev/null; then
        kernel=$image modules=/lib/modules/$release
    fi
done
[ -n "$kernel" ] || skip "no readable kernel in /boot whose modules include virtio-gpu (linux-image-amd64)"
file "$cli" 2>/dev/null | grep -q "statically linked" || skip "$cli is not linked statically"

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

# The modules of a module and its dependencies, in the order they load.
load_order() { # module-file-name
    local line deps
    line=$(grep -m 1 "/$1[^/:]*:" "$modules/modules.dep") || return
    read -r -a deps <<<"${line#*:}"
    for ((i = ${#deps[@]} - 1; i >= 0; i--)); do echo "${deps[i]}"; done
    echo "${line%%:*}"
}
mkdir -p root/bin root/modules root/lib/firmware/edid root/input
cp "$busybox" root/bin/busybox
cp "$cli" root/bin/veltrane-cli
cp "$input" root/input/edid.bin
{ load_order virtio_pci.ko; load_order virtio-gpu.ko; } | awk '!seen[$0]++' >root/modules/order
while read -r module; do
    case $module in
    *.xz) xz -dc "$modules/$module" >"root/modules/$(basename "${module%.xz}")" ;;
    *.zst) zstd -qdc "$modules/$module" >"root/modules/$(basename "${module%.zst}")" ;;
    *) cp "$modules/$module" root/modules/ ;;
    esac
done <root/modules/order
cat >root/init <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t debugfs debugfs /sys/kernel/debug
mount -t devtmpfs devtmpfs /dev
for module in $(sed 's|.*/||; s/\.\(xz\|zst\)$//' /modules/order); do insmod /modules/$module; done
for i in $(seq 1 100); do [ -e /sys/class/drm/card0-Virtual-1/edid ] && break; sleep 0.1; done
echo "=== checks"
sh /checks.sh 2>&1
echo "=== end"
poweroff -f
INIT
chmod +x root/init

# Boots once with the checks and the kernel parameters given; the console goes to console-NAME.txt.
boot() { # name checks-file extra-kernel-parameters
    cp "$2" root/checks.sh
    (cd root && find . | cpio -o -H newc --quiet) | gzip -1 >initramfs.gz
    local accel
    for accel in ${accels:-kvm tcg}; do
        : >"console-$1.txt"
        timeout 90 "$qemu" -accel "$accel" -m 512 -no-reboot -nodefaults -display none \
            -device virtio-gpu-pci,edid=on,xres=1280,yres=800 -serial "file:console-$1.txt" \
            -kernel "$kernel" -initrd initramfs.gz -append "console=ttyS0 panic=-1 loglevel=6 $3" \
            </dev/null >"qemu-$1.txt" 2>&1 &
        local pid=$! waited=0
        # KVM that gives no console output soon is given up for TCG.
        while kill -0 $pid 2>/dev/null; do
            if [ "$accel" = kvm ] && [ $waited -ge 50 ] && [ ! -s "console-$1.txt" ]; then
                kill $pid
                break
            fi
            sleep 0.1
            waited=$((waited + 1))
        done
        wait $pid 2>/dev/null
        if grep -q "^=== end" "console-$1.txt"; then
            accels=$accel
            return 0
        fi
    done
    cat "console-$1.txt" "qemu-$1.txt" >&2
    fail "boot $1 did not finish its checks"
}
results() { # name: every check's line, and a failure for each FAIL
    sed -n '/^=== checks/,/^=== end/p' "console-$1.txt" | tr -d '\r' | grep -E '^(PASS|FAIL)'
    ! sed -n '/^=== checks/,/^=== end/p' "console-$1.txt" | grep -q '^FAIL'
}
