#!/bin/sh
# Makes the OpenID Connect key sets the tests read, with jwcrypto (python3-jwcrypto) and
# openssl: RSA keys given by "n" and "e" and by a certificate ("x5c"), keys that must be
# skipped (upper-case use, another algorithm, a 1024-bit modulus), a set whose first key has
# no kid, and RS256 tokens signed by each key, to check that the keys read verify them.
# Run from this folder; the outputs (jwks-*.json, jetons-oidc.json) are kept beside it.
set -eu
TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT
/usr/bin/python3 - "$TEMP" <<'FIN'
import base64, json, subprocess, sys
from jwcrypto import jwk, jws

temp = sys.argv[1]

def cle(bits):
    return jwk.JWK.generate(kty="RSA", size=bits)

def publique(k, **membres):
    d = json.loads(k.export_public())
    d.update(membres)
    return d

def avec_certificat(k, nom, **membres):
    pem = f"{temp}/{nom}.key"
    with open(pem, "wb") as f:
        f.write(k.export_to_pem(private_key=True, password=None))
    der = subprocess.run(["openssl", "req", "-x509", "-key", pem, "-sha256", "-days", "36500",
                          "-subj", f"/CN={nom}.essai.invalid", "-outform", "DER"],
                         check=True, capture_output=True).stdout
    d = {"kty": "RSA", "x5c": [base64.b64encode(der).decode(), "pas un certificat"]}
    d.update(membres)
    return d

def jeton(k, kid):
    s = jws.JWS(json.dumps({"iss": "https://idp.essai.invalid", "sub": kid}, separators=(",", ":")))
    s.add_signature(k, alg="RS256", protected=json.dumps({"alg": "RS256", "kid": kid}))
    return s.serialize(compact=True)

sig, enc, x5c = cle(2048), cle(2048), cle(2048)
majuscules, autre_alg, courte, x5c_courte = cle(2048), cle(2048), cle(1024), cle(1024)

jeu = {"keys": [
    publique(sig, kid="cle-sig", use="sig", alg="RS256"),
    publique(majuscules, kid="cle-majuscules", use="SIG", alg="RS256"),
    publique(autre_alg, kid="cle-rs384", use="sig", alg="RS384"),
    publique(courte, kid="cle-courte", use="sig", alg="RS256"),
    avec_certificat(x5c_courte, "x5c-courte", kid="cle-x5c-courte", use="sig", alg="RS256"),
    publique(enc, kid="cle-enc", use="enc", alg="RS256"),
    # The algorithm is not looked at when a certificate is given.
    avec_certificat(x5c, "x5c", kid="cle-x5c", use="sig", alg="PS512"),
]}
enc_d_abord = {"keys": [
    publique(enc, use="enc", alg="RS256"),
    publique(sig, kid="cle-sig", use="sig", alg="RS256"),
]}
jetons = {
    "cle-sig": jeton(sig, "cle-sig"),
    "cle-enc": jeton(enc, "cle-enc"),
    "cle-x5c": jeton(x5c, "cle-x5c"),
    "cle-majuscules": jeton(majuscules, "cle-majuscules"),
}
for nom, valeur in (("jwks-essai.json", jeu), ("jwks-enc-sans-kid.json", enc_d_abord),
                    ("jetons-oidc.json", jetons)):
    with open(nom, "w") as f:
        json.dump(valeur, f, indent=2)
        f.write("\n")
FIN
