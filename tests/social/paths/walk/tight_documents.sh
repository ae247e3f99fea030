#!/bin/sh
# tight_documents.sh TIGHT DOCUMENTS FREE_KIB COMMAND [ARGUMENT...]
# Runs COMMAND ARGUMENT... --documents TIGHT, where TIGHT is a small tmpfs holding a copy of DOCUMENTS
# with only FREE_KIB KiB left free, as on a nearly full disk; once the command ended (even killed),
# DOCUMENTS holds what it left there, and the command's exit status is the script's. Run it in a
# mount namespace of its own (unshare --mount), so that the tmpfs is the run's alone.
set -eu
tight=$1
documents=$2
free=$3
shift 3
mkdir -p "$tight" "$documents"
size=$(( $(du -sk "$documents" | cut -f1) + free + 256 ))
mount -t tmpfs -o "size=${size}k" tmpfs "$tight"
cp -a "$documents"/. "$tight"/
fill=$(( $(df -k --output=avail "$tight" | tail -n 1) - free ))
if [ "$fill" -gt 0 ]; then
  dd if=/dev/zero of="$tight/.filler" bs=1024 count="$fill" 2>/dev/null || true
fi
status=0
"$@" --documents "$tight" || status=$?
rm -f "$tight/.filler"
find "$documents" -mindepth 1 -delete
cp -a "$tight"/. "$documents"/
exit "$status"
