#include "foundation/declarations/Type_DelegationAuthentification.h"

namespace Type_DelegationAuthentification {

String NomDelegation(TypeDelegationAuthentification ADelegation) {
    switch (ADelegation) {
    case daCAS:
        return u"CAS";
    case daWsFed:
        return u"Ws-Federation";
    case daEduConnect:
        return u"EduConnect";
    case daSAML:
        return u"SAML2";
    case daOidc:
        return u"OpenID Connect";
    case daAucune:
        break;
    }
    return {};
}

} // namespace Type_DelegationAuthentification
