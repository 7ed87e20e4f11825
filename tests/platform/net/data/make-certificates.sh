#!/usr/bin/env bash
# Makes the certificates of the loopback TLS tests in the folder given (created if missing):
#   ca.pem, ca.cer (DER)             the authority the tests pin
#   server.pem                       127.0.0.1 and localhost, issued by ca
#   server-with-ca.pem               server.pem followed by ca.pem
#   other-ca.pem, other-server.pem   an unrelated authority and a server certificate it issued
#   expired.pem                      127.0.0.1 and localhost, issued by ca, expired yesterday
#   wrong-host.pem                   issued by ca for another host name only
#   intermediate.pem                 an authority issued by ca
#   under-intermediate.pem           127.0.0.1 and localhost, issued by intermediate, then
#                                    intermediate.pem (the chain a server presents)
#   expired-intermediate.pem         an authority issued by ca, expired yesterday
#   under-expired-intermediate.pem   as under-intermediate, below expired-intermediate
#   forged.pem                       127.0.0.1 and localhost, issued in intermediate's name by
#                                    impostor (same name, other key), without an authority key id
#   cn-beside-other-hosts.pem        common name 127.0.0.1, alternative names elsewhere.invalid
#                                    and 127.0.0.2, issued by ca
#   cn-only.pem                      common name 127.0.0.1, no alternative names, issued by ca
#   cn-beside-mail.pem               common name 127.0.0.1, a mail address as its only alternative
#                                    name, issued by ca
# Every server certificate uses the one key server.key. Needs the openssl command (3.0 or later).
set -euo pipefail
out=${1:?usage: make-certificates.sh FOLDER}
mkdir -p "$out"
cd "$out"

cat > openssl.cnf <<'CNF'
[req]
distinguished_name = name
prompt = no
[name]
CN = unused
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[loopback]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
[elsewhere]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:elsewhere.invalid
[other-hosts]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:elsewhere.invalid, IP:127.0.0.2
[no-names]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
[mail-only]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = email:admin@elsewhere.invalid
[forgery]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
authorityKeyIdentifier = none
CNF

newKey() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

authority() {  # name, common name
  newKey "$1.key"
  openssl req -config openssl.cnf -x509 -new -key "$1.key" -subj "/CN=$2" -days 3650 \
    -extensions authority -out "$1.pem"
}

subordinate() {  # name, common name, issuer, days (-1: expired since yesterday)
  newKey "$1.key"
  openssl req -config openssl.cnf -new -key "$1.key" -subj "/CN=$2" -out "$1.csr"
  openssl x509 -req -in "$1.csr" -CA "$3.pem" -CAkey "$3.key" -CAcreateserial \
    -extfile openssl.cnf -extensions authority -days "$4" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr"
}

issue() {  # name, issuer, extension section, days (-1: expired since yesterday), common name
  openssl req -config openssl.cnf -new -key server.key -subj "/CN=${5:-$1}" -out "$1.csr"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial \
    -extfile openssl.cnf -extensions "$3" -days "$4" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr"
}

authority ca "Ampora Test Authority"
authority other-ca "Unrelated Test Authority"
openssl x509 -in ca.pem -outform DER -out ca.cer
newKey server.key
issue server ca loopback 30
cat server.pem ca.pem > server-with-ca.pem
issue other-server other-ca loopback 30
issue expired ca loopback -1
issue wrong-host ca elsewhere 30
subordinate intermediate "Ampora Test Intermediate" ca 3650
issue under-intermediate intermediate loopback 30
cat intermediate.pem >> under-intermediate.pem
subordinate expired-intermediate "Expired Test Intermediate" ca -1
issue under-expired-intermediate expired-intermediate loopback 30
cat expired-intermediate.pem >> under-expired-intermediate.pem
authority impostor "Ampora Test Intermediate"
issue forged impostor forgery 30
issue cn-beside-other-hosts ca other-hosts 30 127.0.0.1
issue cn-only ca no-names 30 127.0.0.1
issue cn-beside-mail ca mail-only 30 127.0.0.1
