#pragma once
// Two services as the console and a server of another version declare them, under the same
// GUIDs: the server's first has a method appended, its second takes another parameter type
// in the method both know. Each process declares its own versions; the server offers its
// on the line "versions".

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

class IVersionPair : public virtual IInterface {
    KT_INTERFACE(IVersionPair, "{9B2E5D70-3C61-4A8F-B7D4-E05A1C39F286}")
public:
    virtual int32_t Valeur() = 0;
};

class IVersionPairPlusRecente : public virtual IInterface {
    KT_INTERFACE(IVersionPairPlusRecente, "{9B2E5D70-3C61-4A8F-B7D4-E05A1C39F286}")
public:
    virtual int32_t Valeur() = 0;
    virtual int32_t Ajoutee(int32_t A) = 0;
};

class IParametrePair : public virtual IInterface {
    KT_INTERFACE(IParametrePair, "{C7184F3A-D25E-4B09-8E6C-71A3F0B92D54}")
public:
    virtual int32_t Doubler(int32_t A) = 0;
};

class IParametrePairChange : public virtual IInterface {
    KT_INTERFACE(IParametrePairChange, "{C7184F3A-D25E-4B09-8E6C-71A3F0B92D54}")
public:
    virtual int32_t Doubler(int64_t A) = 0;
};

KT_INFOS_INTERFACE(IVersionPair, IInterface, KT_METHODE(Valeur))
KT_INFOS_INTERFACE(IVersionPairPlusRecente, IInterface, KT_METHODE(Valeur), KT_METHODE(Ajoutee, A))
KT_INFOS_INTERFACE(IParametrePair, IInterface, KT_METHODE(Doubler, A))
KT_INFOS_INTERFACE(IParametrePairChange, IInterface, KT_METHODE(Doubler, A))

class TInterlocuteur;

namespace pair_serveur {

// What IVersionPair::Valeur answers.
inline constexpr int32_t KValeurVersion = 7;

// The console's side.
void DeclarerVersionsConsole();
// The server's side: declares its versions and offers both services in AInterlocuteur's
// proxies, with the options AAutorisations. With AClasseNouvelle, the parameter of the first
// one's appended method, and that of the second one's method, go by a serialiser class that
// only the server knows (a newer kind carrying fields of its own).
void OffrirVersions(TInterlocuteur* AInterlocuteur, int32_t AAutorisations,
                    bool AClasseNouvelle = false);
// The registered name of that class.
inline constexpr const char16_t* KNomClasseNouvelle = u"TSERIALISATEURPARAMETREPAIRNOUVEAU";

} // namespace pair_serveur
