#!/usr/bin/env bash
# veltrane-cli --drm on a booted Debian kernel: QEMU with virtio-gpu (connector card0-Virtual-1 and
# QEMU's EDID), a busybox initramfs with the driver's modules and the static veltrane-cli inside.
# The first boot checks list, export, import --live and delete --live against sysfs; the next boots
# take the printed kernel parameter, in each spelling the kernel honours, and the written firmware
# file, and check that the kernel loaded it; the last one a file name that the kernel refuses. Exits 77 (skipped) where QEMU, a kernel with virtio-gpu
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
mkdir -p root/bin root/modules root/lib/firmware/edid root/input root/proc root/sys root/dev root/tmp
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
# Each module with the options that the command line gives it (MODULE.OPTION=VALUE), as modprobe
# passes them.
for module in $(sed 's|.*/||; s/\.\(xz\|zst\)$//' /modules/order); do
    name=$(echo "${module%.ko}" | tr - _)
    insmod /modules/$module $(tr ' ' '\n' </proc/cmdline | awk -v m="$name" '{ n = $0; sub(/\..*/, "", n); gsub(/-/, "_", n) } n == m && index($0, ".") { sub(/^[^.]*\./, ""); print }')
done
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
    # TCG twice: on a busy machine an emulated boot can fail the kernel's timer check.
    for accel in ${accels:-kvm tcg tcg}; do
        : >"console-$1.txt"
        timeout 90 "$qemu" -accel "$accel" -m 512 -no-reboot -nodefaults -display none \
            -device virtio-gpu-pci,edid=on,xres=1280,yres=800 -serial "file:console-$1.txt" \
            -kernel "$kernel" -initrd initramfs.gz -append "console=ttyS0 panic=-1 loglevel=6 no_timer_check $3" \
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
            [ "$accel" = kvm ] || accels="tcg tcg"  # KVM that failed once is not tried again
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

# The checks run inside: check NAME COMMAND... prints PASS or FAIL with the name.
cat >common.sh <<'CHECKS'
c=card0-Virtual-1
edid=/sys/class/drm/$c/edid
check() { # name command...
    local name=$1
    shift
    if "$@"; then echo "PASS $name"; else echo "FAIL $name"; fi
}
has() { grep -qF -e "$2" "$1"; }
has_line() { grep -qxF -e "$2" "$1"; }
run() { # output-file arguments...: veltrane-cli with its output kept and shown
    local out=$1
    shift
    veltrane-cli "$@" >"$out" 2>&1
    echo "exit $?" >>"$out"
    sed 's/^/  | /' "$out"
}
CHECKS

# The first boot: the EDID QEMU gives, changed at run time and back.
cat common.sh - >checks-live.sh <<'CHECKS'
cp $edid /monitor.bin
run /list.txt list --drm
check "list names the connector with QEMU's monitor" has_line /list.txt "0	$c	RHT1234 - QEMU Monitor (active)"
run /export.txt export $c /export.bin --drm
veltrane-cli show /export.bin | head -n 1 >/export.txt
check "export writes the EDID the kernel reports" has /export.txt "RHT1234 - QEMU Monitor"
run /delete1.txt delete $c --drm --live
check "delete --live without a run-time override says so" has /delete1.txt "Nothing to delete: $c has no override."
check "delete --live without a run-time override leaves the EDID" cmp $edid /monitor.bin
run /import.txt import $c /input/edid.bin --drm --live --complete
check "import --live: the kernel reports the new EDID" has /import.txt "The kernel now reports the new EDID."
check "import --live: sysfs edid equals the written file" cmp $edid /lib/firmware/edid/veltrane-Virtual-1.bin
check "import --live: the override is in debugfs" cmp /sys/kernel/debug/dri/0/Virtual-1/edid_override $edid
echo "PARAMETER $(sed -n 's/^Add to the kernel command line: //p' /import.txt)"
echo "FILE $(od -An -v -tx1 /lib/firmware/edid/veltrane-Virtual-1.bin | tr -d ' \n')"
run /list2.txt list --drm
check "list marks the run-time override in force" has_line /list2.txt "0	$c	ABC1234 - Office (active)*"
run /delete2.txt delete $c --drm --live
check "delete --live resets the run-time override" has /delete2.txt "Reset the run-time override of $c"
if cmp -s $edid /monitor.bin; then
    check "delete --live: the monitor's EDID is back" has /delete2.txt "The kernel no longer reports the override."
else
    check "delete --live: the driver needs a replug, and says so" has /delete2.txt "The kernel reports no EDID for $c now"
    run /list3.txt list --drm
    check "list still lists the connector without an EDID" has_line /list3.txt "0	$c	(active)"
    run /import2.txt import $c /input/edid.bin --drm --live
    check "a connector without an EDID takes an import" has /import2.txt "The kernel now reports the new EDID."
fi
CHECKS

# The next boots: the parameter that the first printed, in each spelling, and the file it wrote.
cat common.sh - >checks-boot.sh <<'CHECKS'
check "the kernel loaded the file" sh -c 'dmesg | grep -q "Got external EDID base block and 1 extension from \"edid/veltrane-Virtual-1.bin\""'
check "sysfs edid equals the file" cmp $edid /lib/firmware/edid/veltrane-Virtual-1.bin
run /list.txt list --drm
check "list shows the override in force" has_line /list.txt "0	$c	ABC1234 - Office (active)*"
run /export.txt export $c /export.bin --drm
check "export writes the override" cmp /export.bin /lib/firmware/edid/veltrane-Virtual-1.bin
CHECKS

# A boot with a name the firmware loader refuses: no override, in the kernel's eyes and the tool's.
cat common.sh - >checks-refused.sh <<'CHECKS'
check "the kernel refused the name" sh -c 'dmesg | grep -q "path contains .\.\.. component"'
run /list.txt list --drm
check "list shows no override" has_line /list.txt "0	$c	RHT1234 - QEMU Monitor (active)"
CHECKS

boot live checks-live.sh ""
results live || fail "the checks of the first boot failed"
parameter=$(tr -d '\r' <console-live.txt | sed -n 's/^PARAMETER //p')
[ "$parameter" = "drm.edid_firmware=Virtual-1:edid/veltrane-Virtual-1.bin" ] ||
    fail "import printed the parameter '$parameter'"
tr -d '\r' <console-live.txt | sed -n 's/^FILE //p' | xxd -r -p >root/lib/firmware/edid/veltrane-Virtual-1.bin
value=${parameter#drm.edid_firmware=}
for spelling in drm.edid_firmware drm.edid-firmware drm_kms_helper.edid_firmware; do
    boot "$spelling" checks-boot.sh "$spelling=$value"
    results "$spelling" || fail "the checks of the boot with $spelling failed"
done
boot refused checks-refused.sh "drm.edid_firmware=Virtual-1:edid/../edid/veltrane-Virtual-1.bin"
results refused || fail "the checks of the boot with a refused name failed"
echo "passed"
