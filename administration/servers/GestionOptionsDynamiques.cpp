#include "administration/servers/GestionOptionsDynamiques.h"

#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "serialization/options/DocumentOptionsDynamiques.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/SauvegardeurProprietes.h"

#include <set>
#include <utility>

KT_DEFINIR_CLASSE(TGestionOptionsDynamiques, TObject)

KT_CHAINE_RESSOURCE(RS_TitreOptionsDynamiquesServeur, u"Options dynamique du serveur");

namespace {

struct TLiberateur {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};
using TArbre = std::unique_ptr<TProprietes, TLiberateur>;

} // namespace

TGestionOptionsDynamiques::TGestionOptionsDynamiques(TFournisseurService AGestionServeurAdministre,
                                                     std::vector<TOptionsWrapper*> AWrappers)
    : FGestionServeurAdministre(std::move(AGestionServeurAdministre)),
      FOptionsWrapper(std::move(AWrappers)) {}

TGestionOptionsDynamiques::~TGestionOptionsDynamiques() {
    for (TOptionsWrapper*& wrapper : FOptionsWrapper)
        FreeAndNil(wrapper);
}

TGestionOptionsDynamiques::TEditeurOptions& TGestionOptionsDynamiques::EditeurOptions() {
    static TEditeurOptions editeur;
    return editeur;
}

void TGestionOptionsDynamiques::ChargerOptionsServeur() {
    Ref<IServiceASOptionsDynamiquesServeur> service = FGestionServeurAdministre();
    String xml;
    service->GetFluxXML(xml);
    std::vector<std::set<String>> pathsRecus;
    DocumentOptionsDynamiques::Lire(xml, FOptionsWrapper, &pathsRecus);

    // The values the editor starts from: the records as they now stand.
    std::vector<TArbre> references;
    for (TOptionsWrapper* wrapper : FOptionsWrapper) {
        wrapper->CapturerOptions();
        references.emplace_back(Creer<TProprietes>());
        for (const TProprietes::TypeCoupleEnumere& couple : *wrapper->Proprietes())
            references.back()->Ajouter(couple.PathProp, couple.ValeurProp);
    }

    std::vector<String> liste1, liste2;
    const TEditeurOptions& editeur = EditeurOptions();
    if (!editeur || !editeur(FOptionsWrapper, RS_TitreOptionsDynamiquesServeur, liste1, liste2))
        return;

    // Never zeros for what the server did not send: only its options and the changed ones
    // go back.
    const String retour = DocumentOptionsDynamiques::Construire(
        FOptionsWrapper,
        [&](size_t AWrapper, const String& APath, const TProprietes::TypeValeurProp& AValeur) {
            TProprietes::TypeValeurProp reference;
            return pathsRecus[AWrapper].count(APath) != 0 ||
                   !references[AWrapper]->Chercher(APath, reference) || !(AValeur == reference);
        });
    service->SetFluxXML(retour, liste1, liste2);
}
