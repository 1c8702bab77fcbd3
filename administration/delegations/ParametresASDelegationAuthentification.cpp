/*
 * Carries a protocol's delegation description over the typed stream, as a header of sets and
 * flags, a count, then the delegations. Serialiser and Deserialiser must keep the same field
 * order, since the stream marks no field. Reading gathers everything into locals, lets a subclass
 * read its own part through LireChampsPropres, then commits with Affecter and
 * AppliquerChampsPropres. DeclarerClassesSerialisables registers the concrete protocol classes.
 */
#include "administration/delegations/ParametresASDelegationAuthentification.h"

#include "administration/delegations/ParametresASDelegationCAS.h"
#include "administration/delegations/ParametresASDelegationEduConnect.h"
#include "administration/delegations/ParametresASDelegationOidc.h"
#include "administration/delegations/ParametresASDelegationSaml.h"
#include "administration/delegations/ParametresASDelegationWsFed.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/InfosTypes.h"

#include <utility>

KT_DEFINIR_OBJET_SERIALISABLE(TDelegationAuthentificationAS, TObjetSerialisable,
                              IDelegationAuthentificationAS)
KT_DEFINIR_OBJET_SERIALISABLE(TDelegationAvecInfoComplementaireAS, TDelegationAuthentificationAS)

namespace {

// The fewest bytes an entry takes: its GUID, its name's length, two Booleans and the two
// sets at one byte each at least.
constexpr int64_t kTailleMinimaleEntree = 16 + 4 + 1 + 1 + 1 + 1;

// The type information of T decides how the value is laid out, so LireValeur must be called with
// the same T at the same place in the stream.
template <class T>
void EcrireValeur(IFormatter* AFormateur, const T& AValeur) {
    AFormateur->GetMethodesParametrees()->EcrireValeur(&AValeur, 0, TypeInfo<T>());
}

template <class T>
T LireValeur(IFormatter* AFormateur) {
    // Value-initialised, so the value starts out zeroed or empty before the formatter fills it
    // through its address.
    T valeur{};
    AFormateur->GetMethodesParametrees()->LireValeur(&valeur, 0, TypeInfo<T>());
    return valeur;
}

} // namespace

// FParametres starts as an empty array rather than null, because Serialiser dereferences it
// without a test.
TDelegationAuthentificationAS::TDelegationAuthentificationAS(bool ALibererAZero)
    : TObjetSerialisable(ALibererAZero),
      FParametres(std::make_shared<const TypeTableauParametresASDelegation>()) {}

TDelegationAuthentificationAS::~TDelegationAuthentificationAS() = default;

// Builds a new array instead of altering the current one: a caller still holding the pointer from
// an earlier GetParametres keeps the old delegations unchanged.
void TDelegationAuthentificationAS::Affecter(TypeDelegationAuthentification AProtocole,
                                             const TypeModesDeLogin& AModes,
                                             const TypeOrdinauxEspaces& AEspaces, bool AMultiples,
                                             bool AEntityIdForce,
                                             TypeTableauParametresASDelegation AParametres) {
    FProtocole = AProtocole;
    FModesDeLogin = AModes;
    FEspaces = AEspaces;
    FAccepteDelegationsMultiples = AMultiples;
    FGereEntityIdForce = AEntityIdForce;
    FParametres = std::make_shared<const TypeTableauParametresASDelegation>(std::move(AParametres));
}

void TDelegationAuthentificationAS::Serialiser(IFormatter* AFormateur,
                                               TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    EcrireValeur(AFormateur, FProtocole);
    EcrireValeur(AFormateur, FModesDeLogin);
    EcrireValeur(AFormateur, FEspaces);
    AFormateur->EcrireBoolean(FAccepteDelegationsMultiples);
    AFormateur->EcrireBoolean(FGereEntityIdForce);
    // The count goes ahead of the entries and is what Deserialiser uses to know how many to read.
    // A field added to the loop below must be added to the reading loop and counted in
    // kTailleMinimaleEntree.
    AFormateur->EcrireLongInt(static_cast<int32_t>(FParametres->size()));
    for (const TypeParametresASDelegation& p : *FParametres) {
        AFormateur->EcrireGUID(p.IdParametres);
        AFormateur->EcrireString(p.Nom);
        AFormateur->EcrireBoolean(p.Actif);
        EcrireValeur(AFormateur, p.ModesDeLogin);
        EcrireValeur(AFormateur, p.Espaces);
        AFormateur->EcrireBoolean(p.EstEntityIdForce);
    }
}

void TDelegationAuthentificationAS::Deserialiser(IFormatter* AFormateur,
                                                 TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    const auto protocole = LireValeur<TypeDelegationAuthentification>(AFormateur);
    const auto modes = LireValeur<TypeModesDeLogin>(AFormateur);
    const auto espaces = LireValeur<TypeOrdinauxEspaces>(AFormateur);
    const bool multiples = AFormateur->LireBoolean();
    const bool entityIdForce = AFormateur->LireBoolean();
    const int32_t nombre = AFormateur->LireLongInt();
    // The count comes from the peer: one that the stream cannot hold would size a huge
    // array before the first entry fails.
    TStream* flux = AFormateur->GetFlux();
    // Without a stream the remainder is 0, so a count above zero is refused and only an empty list
    // passes.
    const int64_t restants = flux ? flux->Size() - flux->Position() : 0;
    // With 100 bytes left, 100 / 24 gives 4: a count of 4 goes on and 5 is refused. The test is a
    // lower bound only, as longer names or sets can still run out of bytes during the loop.
    if (nombre < 0 || nombre > restants / kTailleMinimaleEntree)
        throw EReadError(plateforme::RS_ErreurLectureFlux);
    TypeTableauParametresASDelegation parametres(static_cast<size_t>(nombre));
    for (TypeParametresASDelegation& p : parametres) {
        p.IdParametres = AFormateur->LireGUID();
        p.Nom = AFormateur->LireString();
        p.Actif = AFormateur->LireBoolean();
        p.ModesDeLogin = LireValeur<TypeModesDeLogin>(AFormateur);
        p.Espaces = LireValeur<TypeOrdinauxEspaces>(AFormateur);
        p.EstEntityIdForce = AFormateur->LireBoolean();
    }
    // The subclass's part follows the last delegation in the stream, so it is read here, and still
    // before Affecter, so that a failure in it leaves the description untouched.
    LireChampsPropres(AFormateur);
    Affecter(protocole, modes, espaces, multiples, entityIdForce, std::move(parametres));
    AppliquerChampsPropres();
}

// The text must come after the base's part, where the base's Deserialiser calls LireChampsPropres.
void TDelegationAvecInfoComplementaireAS::Serialiser(IFormatter* AFormateur,
                                                     TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FInfoComplementaire);
}

// Goes to FInfoLue and not to FInfoComplementaire, which keeps its old text if the read raises.
void TDelegationAvecInfoComplementaireAS::LireChampsPropres(IFormatter* AFormateur) {
    FInfoLue = AFormateur->LireString();
}

void TDelegationAvecInfoComplementaireAS::AppliquerChampsPropres() {
    // A moved-from string has an unspecified content, hence the explicit clear that follows.
    FInfoComplementaire = std::move(FInfoLue);
    FInfoLue.clear();
}

namespace ParametresASDelegationAuthentification {

// The intermediate base classes are not in the list, only the concrete protocol descriptions.
void DeclarerClassesSerialisables() {
    for (TClass classe : {TDelegationCASAS::ClassInfo(), TDelegationWsFedAS::ClassInfo(),
                          TDelegationSamlAS::ClassInfo(), TDelegationOidcAS::ClassInfo(),
                          TDelegationEduConnectAS::ClassInfo()})
        TObjetSerialisable::DeclarerMetaInfoClasse(classe);
}

} // namespace ParametresASDelegationAuthentification
