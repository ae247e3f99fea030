#!/bin/sh
# Runs the command given as a client on a machine that is online but where no host name resolves,
# without a packet ever leaving the machine: started under `unshare -n`, it is in a network namespace
# of its own whose only device is its loopback. A default route over that device keeps the machine
# online to the client, and the name server's addresses become addresses of the namespace's own,
# where nothing answers, so every look-up is refused at once.
set -eu
ip link set lo up
ip route add default dev lo
for address in $(sed -n 's/^nameserver[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/resolv.conf 2>/dev/null); do
  ip address add "$address" dev lo 2>/dev/null || true
done
# Bounds a look-up that still waits for an answer (a name server the namespace could not take over).
export RES_OPTIONS="timeout:1 attempts:1"
exec "$@"
