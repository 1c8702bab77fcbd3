#include "administration/servers/GestionOptionsDynamiques.h"

#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "platform/rtl/DomXml.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/SauvegardeurProprietes.h"
#include "serialization/xml/XMLUtils.h"

#include <set>
#include <utility>

KT_DEFINIR_CLASSE(TGestionOptionsDynamiques, TObject)

const Char* const RS_TitreOptionsDynamiquesServeur = u"Options dynamique du serveur";

namespace {

struct TLiberateur {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};
using TArbre = std::unique_ptr<TProprietes, TLiberateur>;

// What one wrapper sends back: the paths the server gave, and the values the editor
// started from, so that an option the server did not send goes back only when changed.
struct TSuiviWrapper {
    std::set<String> PathsRecus;
    TArbre Reference{Creer<TProprietes>()};
};

void AjouterFeuilles(const TProprietes& ASource, std::set<String>& APaths) {
    for (const TProprietes::TypeCoupleEnumere& couple : ASource)
        APaths.insert(couple.PathProp);
}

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

    std::vector<TSuiviWrapper> suivis(FOptionsWrapper.size());
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(xml);
    if (Ref<IElementXml> racine = document->RacineDocument()) {
        Ref<IListeNoeudsXml> elements = XMLUtils::SelectionnerNoeuds(racine, u"*");
        for (int32_t i = 0; i < elements->Nombre(); ++i) {
            Ref<INoeudXml> element = elements->Noeud(i);
            const String nom = TXMLUtils::ValeurAttribut(element, u"nom");
            for (size_t w = 0; w < FOptionsWrapper.size(); ++w) {
                if (FOptionsWrapper[w]->Nom() != nom) continue;
                FOptionsWrapper[w]->LireNoeud(element);
                AjouterFeuilles(*FOptionsWrapper[w]->Proprietes(), suivis[w].PathsRecus);
                break;
            }
        }
    }
    // The editor shows the records as they now stand.
    for (size_t w = 0; w < FOptionsWrapper.size(); ++w) {
        FOptionsWrapper[w]->CapturerOptions();
        for (const TProprietes::TypeCoupleEnumere& couple : *FOptionsWrapper[w]->Proprietes())
            suivis[w].Reference->Ajouter(couple.PathProp, couple.ValeurProp);
    }

    std::vector<String> liste1, liste2;
    const TEditeurOptions& editeur = EditeurOptions();
    if (!editeur || !editeur(FOptionsWrapper, RS_TitreOptionsDynamiquesServeur, liste1, liste2))
        return;

    Ref<IDocumentXml> envoi = TXMLUtils::NouveauDocumentAvecRacine(u"root");
    for (size_t w = 0; w < FOptionsWrapper.size(); ++w) {
        TOptionsWrapper* wrapper = FOptionsWrapper[w];
        wrapper->AppliquerProprietes();
        Ref<IElementXml> element =
            TXMLUtils::AjouterNoeudFils(envoi->RacineDocument(), u"optionsdyn");
        element->AffecterAttribut(u"nom", wrapper->Nom());
        // Never zeros for what the server did not send: only its options and the changed
        // ones go back.
        TArbre aEnvoyer(Creer<TProprietes>());
        for (const TProprietes::TypeCoupleEnumere& couple : *wrapper->Proprietes()) {
            TProprietes::TypeValeurProp reference;
            const bool change = !suivis[w].Reference->Chercher(couple.PathProp, reference) ||
                                !(couple.ValeurProp == reference);
            if (change || suivis[w].PathsRecus.count(couple.PathProp))
                aEnvoyer->Ajouter(couple.PathProp, couple.ValeurProp);
        }
        TSauvegardeurXML::EcrireXML(aEnvoyer.get(), element);
    }
    service->SetFluxXML(TXMLUtils::DocumentEnChaine(envoi, false), liste1, liste2);
}
