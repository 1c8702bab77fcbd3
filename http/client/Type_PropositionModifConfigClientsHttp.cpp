#include "http/client/Type_PropositionModifConfigClientsHttp.h"

TypePropositionModifConfigClientsHttp TypePropositionModifConfigClientsHttp::Dupliquer() const {
    TypePropositionModifConfigClientsHttp copie;
    copie.GenreConfigProxy = GenreConfigProxy;
    copie.ProxyHttpKorva = String(ProxyHttpKorva);
    copie.ProxyHttpsKorva = String(ProxyHttpsKorva);
    copie.TabExceptionsProxiesKorva.reserve(TabExceptionsProxiesKorva.size());
    for (const String& e : TabExceptionsProxiesKorva)
        copie.TabExceptionsProxiesKorva.push_back(String(e));
    copie.UrlConfigProxies = String(UrlConfigProxies);
    return copie;
}

namespace Type_PropositionModifConfigClientsHttp {

TypeTabPropositionsModifConfigClientsHttp
DupliquerTabPropositionsModifConfig(const TypeTabPropositionsModifConfigClientsHttp& ATab) {
    TypeTabPropositionsModifConfigClientsHttp copie;
    copie.reserve(ATab.size());
    for (const TypePropositionModifConfigClientsHttp& p : ATab)
        copie.push_back(p.Dupliquer());
    return copie;
}

} // namespace Type_PropositionModifConfigClientsHttp
