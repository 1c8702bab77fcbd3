#pragma once
// Descriptions built from an interface's type information (KT_INFOS_INTERFACE): every
// method of the interface and of its described ancestors, each parameter with the
// serialiser its type calls for, laid out as the peer following the same rules lays it.

#include "communication/InfoServiceInvocable.h"
#include "platform/rtl/ChainesRessource.h"

#include <vector>

extern const TChaineRessource
    RS_ErreurTailleTableauFixe;                          // "Erreur dans le calcul de la taille ..."
extern const TChaineRessource RS_TailleEnregistrement_S; // "La taille du type enregisrement ..."
extern const TChaineRessource RS_DecalageChamp_SS;       // "Le décalage du champ ..."
extern const TChaineRessource RS_TypeSansSerialisateur_S; // a type of a kind without serialiser
extern const TChaineRessource RS_InterfaceSansMethodes_S; // an interface without method information

// A record type's fields as its type information gives them.
struct TypeInfoChampEnregistement {
    PTypeInfo PtrInfoChamp = nullptr;
    int32_t Offset = 0; // the declared offset
    String Nom;
};

struct TypeInfoEnregistrement {
    int32_t TailleTotale = 0; // the declared size
    std::vector<TypeInfoChampEnregistement> InfoChamps;
};

class TInfoServiceInvocableAuto : public TInfoServiceInvocable {
    KT_CLASSE(TInfoServiceInvocableAuto, TInfoServiceInvocable)
public:
    // Describes the interface type (a Ref<I>'s type information). Raises, with the message
    // of the check that failed, when a type can't be described.
    TInfoServiceInvocableAuto(PTypeInfo ATypeInfo, int32_t AAutorisationsSpeciales);
};

namespace SerialisationAuto {

// The serialiser for a parameter or field of that type; raises RS_TypeSansSerialisateur_S
// for a kind that has none.
Ref<ISerialisateurParametre> SerialisateurPourType(PTypeInfo AType);

// The fields of a record type, from its type information.
TypeInfoEnregistrement InfoEnregistrement(PTypeInfo AType);

// The a-priori modes of a parameter from its flags (TDrapeauParametre bits) and its type.
TypeModesParametre ModesAPrioriParametre(uint8_t ADrapeaux, PTypeInfo AType);

// The description of an interface declared with KT_INFOS_INTERFACE.
template <class I>
Ref<IInfoServiceInvocable> DecrireInterface(int32_t AAutorisationsSpeciales = 0) {
    return Ref<IInfoServiceInvocable>(
        Creer<TInfoServiceInvocableAuto>(TypeInfo<Ref<I>>(), AAutorisationsSpeciales));
}

} // namespace SerialisationAuto
