#!/bin/sh
# Makes the identity providers' metadata the tests read: two self-signed certificates
# (openssl), a SAML provider's metadata signed over its EntityDescriptor (xmlsec1), whose
# signature carries a third certificate that is no signing key of the provider, and a
# WS-Federation provider's metadata.
# Run from this folder; the outputs are kept beside it.
set -eu
for n in signature chiffrement document; do
    openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 36500 \
        -subj "/CN=idp-$n.essai.invalid" -keyout "$n.key" -out "$n.pem" 2>/dev/null
done
corps() { sed -e '1d' -e '$d' "$1.pem" | tr -d '\n'; }
SIG=$(corps signature)
CHI=$(corps chiffrement)
cat > idp-saml.modele.xml <<FIN
<?xml version="1.0" encoding="UTF-8"?>
<md:EntityDescriptor xmlns:md="urn:oasis:names:tc:SAML:2.0:metadata"
    xmlns:ds="http://www.w3.org/2000/09/xmldsig#" xmlns:saml="urn:oasis:names:tc:SAML:2.0:assertion"
    entityID="https://idp.essai.invalid/" ID="meta">
  <ds:Signature>
    <ds:SignedInfo>
      <ds:CanonicalizationMethod Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/>
      <ds:SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"/>
      <ds:Reference URI="#meta">
        <ds:Transforms>
          <ds:Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
          <ds:Transform Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/>
        </ds:Transforms>
        <ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>
        <ds:DigestValue/>
      </ds:Reference>
    </ds:SignedInfo>
    <ds:SignatureValue/>
    <ds:KeyInfo><ds:X509Data><ds:X509Certificate/></ds:X509Data></ds:KeyInfo>
  </ds:Signature>
  <md:IDPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:1.1:protocol urn:oasis:names:tc:SAML:2.0:protocol">
    <md:KeyDescriptor use="signing">
      <ds:KeyInfo><ds:X509Data><ds:X509Certificate>$SIG</ds:X509Certificate></ds:X509Data></ds:KeyInfo>
    </md:KeyDescriptor>
    <md:KeyDescriptor use="encryption">
      <ds:KeyInfo><ds:X509Data><ds:X509Certificate>$CHI</ds:X509Certificate></ds:X509Data></ds:KeyInfo>
    </md:KeyDescriptor>
    <md:KeyDescriptor>
      <ds:KeyInfo><ds:X509Data><ds:X509Certificate>$CHI</ds:X509Certificate></ds:X509Data></ds:KeyInfo>
    </md:KeyDescriptor>
    <md:KeyDescriptor use="signing">
      <ds:KeyInfo><ds:X509Data><ds:X509Certificate>$CHI</ds:X509Certificate></ds:X509Data></ds:KeyInfo>
    </md:KeyDescriptor>
    <md:SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST" Location="https://idp.essai.invalid/sso/post"/>
    <md:SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect" Location="https://idp.essai.invalid/sso/redirection"/>
    <saml:Attribute Name="urn:essai:b" FriendlyName="b"/>
    <saml:Attribute Name="urn:essai:B" FriendlyName="B"/>
    <saml:Attribute Name="urn:essai:a" FriendlyName="a"/>
  </md:IDPSSODescriptor>
</md:EntityDescriptor>
FIN
# A WS-Federation security token service: claims b, B, a; one signing and one encryption key.
cat > idp-wsfed.xml <<FIN
<?xml version="1.0" encoding="UTF-8"?>
<EntityDescriptor xmlns="urn:oasis:names:tc:SAML:2.0:metadata" entityID="https://sts.essai.invalid/">
  <RoleDescriptor xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
      xmlns:fed="http://docs.oasis-open.org/wsfed/federation/200706"
      xsi:type="fed:SecurityTokenServiceType"
      protocolSupportEnumeration="http://docs.oasis-open.org/wsfed/federation/200706">
    <KeyDescriptor use="encryption">
      <KeyInfo xmlns="http://www.w3.org/2000/09/xmldsig#"><X509Data><X509Certificate>$CHI</X509Certificate></X509Data></KeyInfo>
    </KeyDescriptor>
    <KeyDescriptor use="signing">
      <KeyInfo xmlns="http://www.w3.org/2000/09/xmldsig#"><X509Data><X509Certificate>$SIG</X509Certificate></X509Data></KeyInfo>
    </KeyDescriptor>
    <fed:ClaimTypesOffered>
      <auth:ClaimType xmlns:auth="http://docs.oasis-open.org/wsfed/authorization/200706" Uri="urn:essai:b"><auth:DisplayName>b</auth:DisplayName><auth:Description>b</auth:Description></auth:ClaimType>
      <auth:ClaimType xmlns:auth="http://docs.oasis-open.org/wsfed/authorization/200706" Uri="urn:essai:B"><auth:Description>B</auth:Description></auth:ClaimType>
      <auth:ClaimType xmlns:auth="http://docs.oasis-open.org/wsfed/authorization/200706" Uri="urn:essai:a"><auth:Description>a</auth:Description></auth:ClaimType>
    </fed:ClaimTypesOffered>
    <fed:PassiveRequestorEndpoint>
      <a:EndpointReference xmlns:a="http://www.w3.org/2005/08/addressing"><a:Address>https://sts.essai.invalid/passif/</a:Address></a:EndpointReference>
    </fed:PassiveRequestorEndpoint>
  </RoleDescriptor>
</EntityDescriptor>
FIN
xmlsec1 --sign --privkey-pem document.key,document.pem --id-attr:ID EntityDescriptor \
    --output idp-saml.xml idp-saml.modele.xml
rm idp-saml.modele.xml document.key signature.key chiffrement.key
# The signature holds: the tests' copy is the document as signed.
xmlsec1 --verify --trusted-pem document.pem --id-attr:ID EntityDescriptor idp-saml.xml
