#!/bin/sh
# Runs a command in the network and mount namespaces this script was started in (by
# `unshare -rnm`), set up as one network a player meets, so that nothing the command sends leaves
# them: every packet ends at the namespace's loopback or its own veth pair, name servers included.
#   enter.sh NETWORK NAME_SERVER COMMAND...
# NETWORK:
#   loopback  the loopback device alone: no network at all
#   lan       a veth pair on 10.201.0.0/24 and no default route: a LAN without a way out
#   routed    the same with a default route over the pair to a router (a namespace of its own at its
#             far end) that answers "host unreachable" for 10.202.0.0/16 and "network unreachable" for
#             any other address, and no route of its own to 10.204.0.0/16: online, with servers out
#             of reach
# NAME_SERVER (the one resolv.conf names, on 127.0.0.1, each look-up tried once for a second):
#   silent        takes every question and answers none
#   no-such-name  answers every question that the name does not exist
#   ipv4-only     answers IPv4 address questions with 127.0.0.1 and drops the others (IPv6 among them)
#   none          nothing listens: every question is refused
# The command's exit status is the script's; a SIGTERM, SIGINT or SIGHUP sent to the script is
# passed on to the command.
set -eu
if [ "$#" -lt 3 ]; then
  echo "usage: $0 loopback|lan|routed silent|no-such-name|ipv4-only|none COMMAND..." >&2
  exit 2
fi
network=$1
names=$2
shift 2
here=$(dirname "$0")
folder=$(mktemp -d)
router=
trap 'rm -rf "$folder"' EXIT
ip link set lo up
case $network in
  loopback) ;;
  lan)
    ip link add namespace0 type veth peer name namespace1
    ip address add 10.201.0.1/24 dev namespace0
    ip link set namespace0 up
    ip link set namespace1 up
    ;;
  routed)
    ip link add namespace0 type veth peer name namespace1
    ip address add 10.201.0.1/24 dev namespace0
    ip link set namespace0 up
    # The router, 10.201.0.2, in a network namespace of its own at the pair's far end: it answers
    # "host unreachable" for 10.202.0.0/16 and "network unreachable" for any other address (a
    # router answers only while it forwards, and the namespace's rate limit would drop answers).
    mkfifo "$folder/router"
    unshare -n /bin/sh -c 'echo >"$1"; exec sleep infinity' router "$folder/router" &
    router=$!
    read -r _ <"$folder/router"
    ip link set namespace1 netns "$router"
    nsenter -t "$router" -n /bin/sh -c '
      ip link set lo up
      ip address add 10.201.0.2/24 dev namespace1
      ip link set namespace1 up
      ip route add unreachable 10.202.0.0/16
      echo 1 >/proc/sys/net/ipv4/ip_forward
      echo 0 >/proc/sys/net/ipv4/icmp_ratelimit'
    ip route add default via 10.201.0.2 dev namespace0
    # No route of its own to 10.204.0.0/16, as when a network is out of reach.
    ip route add unreachable 10.204.0.0/16
    ;;
  *)
    echo "$0: no network \"$network\"" >&2
    exit 2
    ;;
esac
printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' >"$folder/resolv.conf"
mount --bind "$folder/resolv.conf" /etc/resolv.conf
server=
if [ "$names" != none ]; then
  # It says it is ready once it listens.
  mkfifo "$folder/ready"
  /usr/bin/python3 "$here/name_server.py" "$names" "$folder/ready" &
  server=$!
  read -r _ <"$folder/ready"
fi
"$@" &
command=$!
trap 'kill -TERM "$command" 2>/dev/null || true' TERM INT HUP
status=0
wait "$command" || status=$?
# A trapped signal ends the wait before the command has ended.
while kill -0 "$command" 2>/dev/null; do
  status=0
  wait "$command" || status=$?
done
for helper in $server $router; do
  kill "$helper" 2>/dev/null || true
  wait "$helper" 2>/dev/null || true
done
exit "$status"
