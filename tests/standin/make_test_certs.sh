#!/bin/sh
# Makes a throw-away test CA and a server certificate signed by it, in the directory given (created
# when missing). The certificate names 127.0.0.1 and localhost, or the subject alternative names
# given as the second argument (as "IP:127.0.0.1", for a certificate that localhost does not match);
# with "expired" as the third, the server certificate's dates ended a day ago; with "future", they
# begin a day from now.
# Tests run it at set-up into a temporary folder; nothing it makes is ever committed.
#   ca.pem, ca.key          the test CA (trust ca.pem to accept the stand-in)
#   server.pem, server.key  the stand-in's certificate and key (--tls-cert, --tls-key)
set -eu
if [ "$#" -lt 1 ] || [ "$#" -gt 3 ]; then
  echo "usage: $0 DIRECTORY [SUBJECT_ALT_NAMES [expired|future]]" >&2
  exit 2
fi
dir=$1
names=${2:-IP:127.0.0.1, DNS:localhost}
days=2
[ "${3:-}" = expired ] && days=-1
mkdir -p "$dir"
cd "$dir"
umask 077
# Runs a command quietly; its output is shown only when it fails.
quietly() {
  output=$("$@" 2>&1) || { printf '%s\n' "$output" >&2; exit 1; }
}
quietly openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
  -keyout ca.key -out ca.pem -days 2 -subj "/CN=Standin Test CA" \
  -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign"
quietly openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
  -keyout server.key -out server.csr -subj "/CN=127.0.0.1"
cat > server.ext <<EXTENSIONS
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = $names
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer
EXTENSIONS
if [ "${3:-}" = future ]; then
  # Only the CA command sets a start date: a minimal database of its own, thrown away after.
  cat > ca.cnf <<CONFIG
[ca]
default_ca = test
[test]
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = any
[any]
commonName = supplied
CONFIG
  : > index.txt
  echo 01 > serial
  quietly openssl ca -batch -notext -config ca.cnf -cert ca.pem -keyfile ca.key -in server.csr \
    -out server.pem -startdate "$(date -u -d '+1 day' +%y%m%d%H%M%SZ)" \
    -enddate "$(date -u -d '+3 days' +%y%m%d%H%M%SZ)" -extfile server.ext
  rm -f ca.cnf index.txt* serial* 01.pem
else
  quietly openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial \
    -out server.pem -days "$days" -extfile server.ext
fi
rm -f server.csr server.ext ca.srl
chmod 644 ca.pem server.pem
