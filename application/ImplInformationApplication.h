#pragma once
// The description of the running application, derived from its product and kind: display
// names and labels, year, deployment environment (command line, registry or environment
// variable).

#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/ObjetInterfacable.h"

// HKEY_CURRENT_USER key holding each executable's environment, valued by its full path.
extern const Char* const kCleEnvironnementDeploiement;
// The environment variable read with kModeEnvironnementVariable.
extern const Char* const kVariableEnvironnementDeploiement;
// The command-line switch whose value chooses the environment.
extern const Char* const kCommutateurEnvironnement;

class TInformationApplication : public TObjetInterfacable, public virtual IInformationApplication {
    KT_CLASSE(TInformationApplication, TObjetInterfacable)
public:
    TInformationApplication(const String& AModule, TypeProduitKorvaTessaline AProduit,
                            TypeGenreApplicationKorva AGenre, const TypeVersion& AVersion,
                            TypePlateforme APlateforme, TypePaysDistribution APays,
                            uint8_t AModeEnvironnement);
    // The version of the executable file and the platform of the running process.
    TInformationApplication(const String& AModule, TypeProduitKorvaTessaline AProduit,
                            TypeGenreApplicationKorva AGenre, TypePaysDistribution APays,
                            uint8_t AModeEnvironnement);
    // A description made of the folder-naming parts alone (the kind is found from its
    // identifier, no product): for peers' descriptions and tests. Without year, the year is
    // the first version number as digits.
    TInformationApplication(const String& ANomModule, const String& AIdentifiantGenre,
                            const TypeVersion& AVersion, TypePaysDistribution APays,
                            const String& AAnnee = String());

    TypeVersion GetVersion() override { return FVersion; }
    String GetNomProduit() override { return FNomProduit; }
    String GetLibelleApplication() override { return FLibelleApplication; }
    String GetNomProduitEtAnnee() override { return FNomProduitEtAnnee; }
    String GetNomModule() override { return FNomModule; }
    String GetIdentifiantGenre() override { return FIdentifiantGenre; }
    TypePaysDistribution GetPays() override { return FPays; }
    String GetAnnee() override { return FAnnee; }
    TypeProduitKorvaTessaline GetProduit() override { return FProduit; }
    TypePlateforme GetPlateforme() override { return FPlateforme; }
    TypeGenreApplicationKorva GetGenre() override { return FGenre; }
    bool GetEchecLecturePays() override { return FEchecLecturePays; }
    TypeEnvironnementDeploiement GetEnvironnement() override { return FEnvironnement; }
    // With the registry mode, also records the value for this executable; raises
    // ERegistryException when that fails (the value is kept in memory).
    void SetEnvironnement(TypeEnvironnementDeploiement AEnvironnement) override;
    String LibelleVersion(Integer ANombreNumeros, uint8_t AOptions) override;
    String LibelleVersionDe(const TypeVersion& AVersion, Integer ANombreNumeros,
                            uint8_t AOptions) override;
    String LibelleVersionComplet(const TypeVersion& AVersion, Integer ANombreNumeros,
                                 uint8_t AOptions, TypeProduitKorvaTessaline AProduit,
                                 TypeGenreApplicationKorva AGenre) override;
    Integer AnneeVersionProduit(TypeProduitKorvaTessaline AProduit, Cardinal AMajeure,
                                Integer ADecalage) override;
    Integer AnneeDeVersion(Cardinal AMajeure) override;
    String AnneeDeVersionEnChaine(Cardinal AMajeure) override;
    bool EnvironnementModifiable() override {
        return FModeEnvironnement != kModeEnvironnementAucun;
    }

    // The year of major version AMajeure of a product, without an instance.
    static Integer AnneeDeVersionProduit(TypeProduitKorvaTessaline AProduit, Cardinal AMajeure);

protected:
    String FNomModule;
    TypeProduitKorvaTessaline FProduit = PKT_Aucun;
    TypeGenreApplicationKorva FGenre = GAI_Indefini;
    TypeVersion FVersion;
    TypePlateforme FPlateforme = win64;
    TypePaysDistribution FPays = FRANCE;
    TypeEnvironnementDeploiement FEnvironnement = ED_Production;
    uint8_t FModeEnvironnement = kModeEnvironnementAucun;
    String FAnnee;
    String FNomProduit;
    String FLibelleApplication;
    String FNomProduitEtAnnee;
    String FIdentifiantGenre;
    bool FEchecLecturePays = false;

private:
    void Initialiser();
    TypeEnvironnementDeploiement LireEnvironnement() const;
};
