#pragma once
// A change of the HTTP client configuration that the proxy detection proposes; the fields
// a kind does not use stay empty.

#include "http/client/Type_GenreConfigProxyClientsHttp.h"
#include "platform/rtl/Chaines.h"

#include <vector>

struct TypePropositionModifConfigClientsHttp {
    TypeGenreConfigProxyClientsHttp GenreConfigProxy = gcpConfigSysteme;
    String ProxyHttpKorva;
    String ProxyHttpsKorva;
    std::vector<String> TabExceptionsProxiesKorva;
    String UrlConfigProxies;

    TypePropositionModifConfigClientsHttp Dupliquer() const;
    bool operator==(const TypePropositionModifConfigClientsHttp&) const = default;
};

using TypeTabPropositionsModifConfigClientsHttp =
    std::vector<TypePropositionModifConfigClientsHttp>;

namespace Type_PropositionModifConfigClientsHttp {

TypeTabPropositionsModifConfigClientsHttp
DupliquerTabPropositionsModifConfig(const TypeTabPropositionsModifConfigClientsHttp& ATab);

} // namespace Type_PropositionModifConfigClientsHttp
