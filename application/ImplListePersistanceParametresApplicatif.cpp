#include "application/ImplListePersistanceParametresApplicatif.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

KT_DEFINIR_CLASSE(TListePersistanceParametresApplicatif, TObjetInterfacable,
                  IListePersistanceParametresApplicatif)

TListePersistanceParametresApplicatif::TListePersistanceParametresApplicatif()
    : TObjetInterfacable(true) {}

TListePersistanceParametresApplicatif::~TListePersistanceParametresApplicatif() = default;

Ref<IPersistanceParametresApplicatif>
TListePersistanceParametresApplicatif::GetPersistance(TypeNiveauDossierSpecial ANiveau) {
    auto it = FPersistances.find(ANiveau);
    return it == FPersistances.end() ? Ref<IPersistanceParametresApplicatif>() : it->second;
}

void TListePersistanceParametresApplicatif::AjouterPersistance(
    IPersistanceParametresApplicatif* APersistance) {
    Ref<IPersistanceParametresApplicatif> persistance(APersistance);
    const TypeNiveauDossierSpecial niveau = persistance->GetNiveauDossierSpecial();
    if (FPersistances.count(niveau) != 0) throw EListError(RS_DoublonsNonAutorises);
    FPersistances.emplace(niveau, std::move(persistance));
}
