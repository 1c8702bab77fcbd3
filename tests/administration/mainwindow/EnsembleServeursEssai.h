#pragma once
// The set of administered servers of the main-window tests, reduced to its list, its extra
// entity and its subscribers: servers added and removed tell the subscribers as the console's
// set does; removals asked of it are noted and done at once.

#include "administration/servers/I_GestionServeursAdministres.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <vector>

namespace essais_serveurs {

class TEnsembleServeursEssai : public TObjetInterfacable,
                               public virtual IGestionServeursAdministres {
    KT_CLASSE(TEnsembleServeursEssai, TObjetInterfacable)
public:
    explicit TEnsembleServeursEssai(
        TypeGestionExceptionInvocationMultiple AErreurs = geiPoursuivre);

    Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() override {
        return FAbonnes;
    }
    TServeursAdministres GetServeurs() override { return Serveurs; }
    bool ExisteServeur(const String& ACle) override { return TrouverServeur(ACle) != nullptr; }
    TGestionServeurAdministreSignale* TrouverServeur(const String& ACle) override;
    void Demarrer(TEntiteAdministrable* AEntite) override { Supplementaire = AEntite; }
    void SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool AConfirmer) override;
    bool PeutAjouterServeur() override { return Ajoutable; }
    void AjouterServeurLocal(const String&) override { ++AjoutsDemandes; }
    String GetTitreMenuAjoutServeur() override { return u"Ajouter un serveur VELLARY.net ..."; }
    String GetCheminExecutableCompatible() override { return String(); }
    TypeEtatServeurAdministre GetEtatServeur(const String&) override { return {}; }
    TEntiteAdministrable* GetEntiteListeServeursADistance() override {
        return Supplementaire.Get();
    }
    void Arreter() override;

    // Joins the set, the subscribers told when ANotifier.
    void Ajouter(TGestionServeurAdministreSignale* AServeur, bool ANotifier = true);
    // Told, then out of the set and freed once no counted reference is left.
    void Retirer(TGestionServeurAdministreSignale* AServeur);

    TServeursAdministres Serveurs;
    Ref<TEntiteAdministrable> Supplementaire;
    // The removals asked, "key" or "key confirmer".
    std::vector<String> Suppressions;
    bool Ajoutable = true;
    int AjoutsDemandes = 0;

private:
    Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>> FAbonnes;
};

} // namespace essais_serveurs
