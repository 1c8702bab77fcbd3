/*
 * Shows a named sheet as a modal dialog, or reads only its title from the JSON text of its
 * resource, and registers this service under its interface. Showing turns failures into 0, whereas
 * reading a title lets a missing resource raise.
 */
#include "CommunProduits/Application/ImplMonsieurFiche.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Application/KtCadreTraductionEditeur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/text/FluxTexte.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Fiches.h"
#include "serialization/json/JSONUtilitaire.h"

#include <memory>

KT_DEFINIR_CLASSE(TMonsieurFiche, TInterfacedObject, IMonsieurFiche)

namespace {

// Components are released through Free, so the unique_ptr needs this instead of its default
// delete.
struct TLibererComposant {
    void operator()(TComponent* AComposant) const { AComposant->Free(); }
};
using TEditeur = std::unique_ptr<TKtTraductionEditeur, TLibererComposant>;

TEditeur LireFiche(const String& ANom) {
    // Held from the start, so the editor is freed if loading the sheet throws.
    TEditeur editeur(Creer<TKtTraductionEditeur>(TrouverFormeReference(nullptr)));
    editeur->AfficherRessource(ANom);
    return editeur;
}

} // namespace

int32_t TMonsieurFiche::AfficherFiche(const String& ANom) {
    if (ANom.empty()) return 0;
    try {
        // The dialog comes from the editor, which must stay alive until ShowModal returns.
        const TEditeur editeur = LireFiche(ANom);
        TKtCustomBoiteDeDialogue* boite = editeur->BoiteDeDialogue();
        return boite ? boite->ShowModal() : 0;
    } catch (const Exception&) {
        // Same value as for an empty name or a sheet without a dialog; the caller cannot tell them
        // apart.
        return 0;
    }
}

String TMonsieurFiche::TitreFiche(const String& ANom) {
    // A missing sheet raises to the caller ("Ressource %s non trouvée").
    TRessourceTexte flux(ANom, RT_HTML);
    String texte;
    flux.LireContenu(texte, TEncoding::UTF8());
    // An empty resource has no title and is not parsed.
    if (texte.empty()) return {};
    const std::unique_ptr<TJSONValue> json = TJSONUtilitaire::Parse(texte);
    String titre;
    // A text that is not a JSON object, or has no string "titre", has no title.
    if (!json || !TJSONUtilitaire::GetString(json.get(), u"titre", titre, 0)) return {};
    return titre;
}

namespace MonsieurFiche {

void Recenser() {
    Ref<IMonsieurFiche> service(Creer<TMonsieurFiche>());
    TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID}, service.Get());
}

void Retirer() {
    // Removes by IID, so no reference to the service is needed.
    TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID);
}

} // namespace MonsieurFiche
