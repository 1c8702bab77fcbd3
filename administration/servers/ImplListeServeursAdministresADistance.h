#pragma once
// The list of remote servers kept in the element "LISTESERVEURSADMINADISTANCE" of the
// console's application parameters file, and the two deferred treatments that turn a change
// of host or port into a removal followed by an addition.

#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "application/I_GestionTraitementDiffere.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <span>
#include <vector>

class IPersistanceParametresApplicatif;

extern const TChaineRessource RS_ServeurAdministreADistanceIntrouvable;

class TListeServeursAdministresADistance : public TObjetInterfacable,
                                           public virtual IListeServeursAdministresADistance {
    KT_CLASSE(TListeServeursAdministresADistance, TObjetInterfacable)
public:
    // Loads the list at once. The installation and update modes give no deferred-treatment
    // manager and no ports: they never change the list.
    TListeServeursAdministresADistance(IPersistanceParametresApplicatif* APersistance,
                                       IGestionTraitementDiffere* AGestionTraitementDiffere,
                                       std::span<const uint16_t> APortsInterdits);
    ~TListeServeursAdministresADistance() override;

    std::vector<TypeServeurAdministreADistance> GetServeurs() override { return FServeurs; }
    TypeServeurAdministreADistance GetServeur(const String& AIdentifiant) override;
    String AjouterServeur(const TypeServeurAdministreADistance& AServeur) override;
    void ModifierServeur(const String& AIdentifiant,
                         const TypeServeurAdministreADistance& AServeur) override;
    void SupprimerServeur(const String& AIdentifiant) override;
    bool GetActive() override { return FActive; }
    void SetActive(bool AActive) override;
    std::vector<uint16_t> GetPortsInterdits() override { return FPortsInterdits; }
    Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>>
    GetInvocateurAbonnes() override;

    // The element under the parameters file's root.
    static const Char* const NomElement;

private:
    void ChargerListe();
    void EnregistrerListe();
    // The first entry with that identifier; -1 when none.
    int32_t Indice(const String& AIdentifiant) const;

    Ref<IPersistanceParametresApplicatif> FPersistance;
    std::vector<TypeServeurAdministreADistance> FServeurs;
    bool FActive = false;
    std::vector<uint16_t> FPortsInterdits;
    Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>> FInvocateur;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
};

// The first half of a move: the entry leaves the list.
class TTraitementDiffereSuppressionServeur : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereSuppressionServeur, TTraitementDiffere)
public:
    TTraitementDiffereSuppressionServeur(IListeServeursAdministresADistance* AListe,
                                         String AIdentifiant);
    bool Executer() override;

private:
    Ref<IListeServeursAdministresADistance> FListe;
    String FIdentifiant;
};

// The second half: the changed record comes back at the end under a new identifier.
class TTraitementDiffereAjoutServeur : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereAjoutServeur, TTraitementDiffere)
public:
    TTraitementDiffereAjoutServeur(IListeServeursAdministresADistance* AListe,
                                   const TypeServeurAdministreADistance& AServeur);
    bool Executer() override;

private:
    Ref<IListeServeursAdministresADistance> FListe;
    TypeServeurAdministreADistance FServeur;
};
