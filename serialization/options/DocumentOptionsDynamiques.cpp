/*
 * Writes the properties of several wrappers into one XML text, one element per wrapper marked with
 * its name, and reads such a text back by matching those names. Element order does not matter on
 * reading.
 */
#include "serialization/options/DocumentOptionsDynamiques.h"

#include "platform/rtl/DomXml.h"
#include "platform/rtl/Interfaces.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/xml/XMLUtils.h"

#include <memory>

namespace DocumentOptionsDynamiques {

namespace {
// Lets a unique_ptr release a TObject through Free, also when an exception leaves the loop.
struct TLiberateur {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};
} // namespace

String Construire(const std::vector<TOptionsWrapper*>& AWrappers, const TFiltreValeurs& AFiltre) {
    Ref<IDocumentXml> document = TXMLUtils::NouveauDocumentAvecRacine(u"root");
    for (size_t i = 0; i < AWrappers.size(); ++i) {
        TOptionsWrapper* wrapper = AWrappers[i];
        Ref<IElementXml> element =
            TXMLUtils::AjouterNoeudFils(document->RacineDocument(), u"optionsdyn");
        element->AffecterAttribut(u"nom", wrapper->Nom());
        wrapper->AppliquerProprietes();
        // Without a filter the wrapper writes itself; with one, only the accepted pairs are copied
        // to a temporary set and written. The filter receives the wrapper's index in AWrappers,
        // not its name.
        if (!AFiltre) {
            wrapper->EcrireNoeud(element);
            continue;
        }
        std::unique_ptr<TProprietes, TLiberateur> gardees(Creer<TProprietes>());
        for (const TProprietes::TypeCoupleEnumere& couple : *wrapper->Proprietes())
            if (AFiltre(i, couple.PathProp, couple.ValeurProp))
                gardees->Ajouter(couple.PathProp, couple.ValeurProp);
        TSauvegardeurXML::EcrireXML(gardees.get(), element);
    }
    return TXMLUtils::DocumentEnChaine(document, false);
}

void Lire(const String& AXml, const std::vector<TOptionsWrapper*>& AWrappers,
          std::vector<std::set<String>>* APathsLus, std::vector<bool>* ARecus) {
    // The sets are resized but not emptied, so paths already there stay, while the flags all
    // restart at false. Both are sized before any return.
    if (APathsLus) APathsLus->resize(AWrappers.size());
    if (ARecus) ARecus->assign(AWrappers.size(), false);
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(AXml);
    Ref<IElementXml> racine = document->RacineDocument();
    if (!racine) return;
    for (Ref<INoeudXml> noeud = racine->PremierFils(); noeud; noeud = noeud->Suivant()) {
        if (noeud->TypeNoeud() != TypeNoeudXml::Element) continue;
        const String nom = TXMLUtils::ValeurAttribut(noeud, u"nom");
        for (size_t i = 0; i < AWrappers.size(); ++i)
            if (AWrappers[i]->Nom() == nom) {
                AWrappers[i]->LireNoeud(noeud);
                if (ARecus) (*ARecus)[i] = true;
                if (APathsLus)
                    for (const TProprietes::TypeCoupleEnumere& couple : *AWrappers[i]->Proprietes())
                        (*APathsLus)[i].insert(couple.PathProp);
                // The first wrapper of that name takes the element, so a later one with the same
                // name gets nothing. Elements whose name matches no wrapper are skipped.
                break;
            }
    }
}

} // namespace DocumentOptionsDynamiques
