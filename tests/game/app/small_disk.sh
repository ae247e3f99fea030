#!/bin/sh
# Runs the command given (the game, whose --documents names its documents folder) with the documents
# folder on a small filesystem of its own with FREE_KIB free, as on a player's nearly full disk.
# Started under `unshare -rm`, in a mount namespace of its own, it mounts a tmpfs over the folder,
# copies the folder's files onto it and fills it with a file of its own until FREE_KIB are left. Once
# the command ends, what it left there (less the filler) is copied back over the folder, the tmpfs
# gone with the namespace, and the command's status is returned.
#   small_disk.sh FREE_KIB COMMAND [ARGUMENT...]
set -eu
free=$1
shift
documents=
previous=
for argument in "$@"; do
  [ "$previous" = --documents ] && documents=$argument
  previous=$argument
done
[ -n "$documents" ] || { echo "small_disk.sh: the command names no --documents" >&2; exit 2; }
aside=$(mktemp -d)
trap 'rm -rf "$aside"' EXIT
cp -a "$documents/." "$aside/"
mount -t tmpfs -o "size=1m,mode=$(stat -c %a "$documents")" tmpfs "$documents"
cp -a "$aside/." "$documents/"
filler=$(($(df -k --output=avail "$documents" | tail -n 1) - free))
if [ "$filler" -gt 0 ]; then
  dd if=/dev/zero of="$documents/.filler" bs=1024 count="$filler" status=none
fi
status=0
"$@" || status=$?
rm -f "$documents/.filler"
find "$aside" -mindepth 1 -delete
cp -a "$documents/." "$aside/"
umount "$documents"
find "$documents" -mindepth 1 -delete
cp -a "$aside/." "$documents/"
exit "$status"
