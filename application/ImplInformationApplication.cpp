#include "application/ImplInformationApplication.h"

#include "foundation/declarations/LigneDeCommande.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/Registre.h"
#include "platform/system/SectionVersion.h"

const Char* const kCleEnvironnementDeploiement =
    u"Software\\Korva Tessaline\\EnvironnementDeploiement";
const Char* const kVariableEnvironnementDeploiement = u"KT_ENVIRONNEMENT";
const Char* const kCommutateurEnvironnement = u"env";

KT_DEFINIR_CLASSE(TInformationApplication, TObjetInterfacable, IInformationApplication)

namespace {

using namespace plateforme;

// The environment this executable recorded, when it did.
bool LireEnvironnementRegistre(String& AValeur) {
    HKEY cle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kCleEnvironnementDeploiement, 0, KEY_READ, &cle) !=
        ERROR_SUCCESS)
        return false;
    const bool lu = LireChaineRegistre(cle, CheminExecutable(), AValeur) == ERROR_SUCCESS;
    RegCloseKey(cle);
    return lu;
}

void EcrireEnvironnementRegistre(const String& AIdentifiant) {
    const String nom = CheminExecutable();
    HKEY cle = nullptr;
    LSTATUS code =
        RegCreateKeyExW(HKEY_CURRENT_USER, kCleEnvironnementDeploiement, 0, KEY_WRITE, &cle);
    if (code == ERROR_SUCCESS) {
        code = EcrireChaineRegistre(cle, nom, AIdentifiant);
        RegCloseKey(cle);
    }
    if (code != ERROR_SUCCESS) {
        ERegistryException e(Format(RS_EcritureRegistreImpossible_S, {nom}));
        e.ErrorCode = code;
        throw e;
    }
}

bool Entre(Cardinal AValeur, Cardinal AMin, Cardinal AMax) {
    return AValeur >= AMin && AValeur <= AMax;
}

} // namespace

TInformationApplication::TInformationApplication(
    const String& AModule, TypeProduitKorvaTessaline AProduit, TypeGenreApplicationKorva AGenre,
    const TypeVersion& AVersion, TypePlateforme APlateforme, TypePaysDistribution APays,
    uint8_t AModeEnvironnement)
    : TObjetInterfacable(true), FNomModule(AModule), FProduit(AProduit), FGenre(AGenre),
      FVersion(AVersion), FPlateforme(APlateforme), FPays(APays),
      FModeEnvironnement(AModeEnvironnement) {
    if (FGenre == GAI_Indefini) {
        FNomProduit = FNomModule;
        FLibelleApplication = FNomModule;
    } else {
        FNomProduit = Type_ProduitKorvaTessaline::Libelle(FProduit);
        FLibelleApplication = Type_GenreApplicationKorva::Libelle(FGenre, FNomProduit);
        FIdentifiantGenre = Type_GenreApplicationKorva::GetIdentifiantGenre(FGenre);
    }
    Initialiser();
}

TInformationApplication::TInformationApplication(const String& AModule,
                                                 TypeProduitKorvaTessaline AProduit,
                                                 TypeGenreApplicationKorva AGenre,
                                                 TypePaysDistribution APays,
                                                 uint8_t AModeEnvironnement)
    : TInformationApplication(
          AModule, AProduit, AGenre, InfosVersionExecutable::VersionExecutable(),
          InfosVersionExecutable::PlateformeApplication(), APays, AModeEnvironnement) {}

TInformationApplication::TInformationApplication(const String& ANomModule,
                                                 const String& AIdentifiantGenre,
                                                 const TypeVersion& AVersion,
                                                 TypePaysDistribution APays, const String& AAnnee)
    : TObjetInterfacable(true), FNomModule(ANomModule), FVersion(AVersion),
      FPlateforme(InfosVersionExecutable::PlateformeApplication()), FPays(APays),
      FNomProduit(ANomModule), FIdentifiantGenre(AIdentifiantGenre) {
    Type_GenreApplicationKorva::TryDepuisIdentifiant(AIdentifiantGenre, FGenre);
    FLibelleApplication = FGenre == GAI_Indefini
                              ? FNomModule
                              : Type_GenreApplicationKorva::Libelle(FGenre, FNomProduit);
    Initialiser();
    if (!AAnnee.empty()) {
        FAnnee = AAnnee;
        FNomProduitEtAnnee = FNomProduit + u" " + FAnnee;
    }
}

void TInformationApplication::Initialiser() {
    FNomProduitEtAnnee = FNomProduit;
    if (!FVersion.Numeros.empty()) {
        FAnnee = AnneeDeVersionEnChaine(FVersion.Numeros[0]);
        FNomProduitEtAnnee = FNomProduit + u" " + FAnnee;
    }
    FEnvironnement = LireEnvironnement();
}

TypeEnvironnementDeploiement TInformationApplication::LireEnvironnement() const {
    String texte;
    bool trouve = TLigneDeCommande::ValeurParam(kCommutateurEnvironnement, texte);
    // A source that cannot be read leaves the production environment.
    try {
        if (!trouve && FModeEnvironnement == kModeEnvironnementRegistre)
            trouve = LireEnvironnementRegistre(texte);
        if (!trouve && FModeEnvironnement == kModeEnvironnementVariable)
            trouve = LireVariableEnvironnement(kVariableEnvironnementDeploiement, texte);
    } catch (const Exception&) {
        return ED_Production;
    }
    TypeEnvironnementDeploiement resultat = ED_Production;
    if (trouve) Type_EnvironnementDeploiement::TryDepuisIdentifiant(texte, resultat);
    return resultat;
}

void TInformationApplication::SetEnvironnement(TypeEnvironnementDeploiement AEnvironnement) {
    FEnvironnement = AEnvironnement;
    if (FModeEnvironnement == kModeEnvironnementRegistre)
        EcrireEnvironnementRegistre(Type_EnvironnementDeploiement::Identifiant(AEnvironnement));
}

String TInformationApplication::LibelleVersion(Integer ANombreNumeros, uint8_t AOptions) {
    return LibelleVersionComplet(FVersion, ANombreNumeros, AOptions, FProduit, FGenre);
}

String TInformationApplication::LibelleVersionDe(const TypeVersion& AVersion,
                                                 Integer ANombreNumeros, uint8_t AOptions) {
    return LibelleVersionComplet(AVersion, ANombreNumeros, AOptions, FProduit, FGenre);
}

String TInformationApplication::LibelleVersionComplet(const TypeVersion& AVersion,
                                                      Integer ANombreNumeros, uint8_t AOptions,
                                                      TypeProduitKorvaTessaline AProduit,
                                                      TypeGenreApplicationKorva AGenre) {
    // The first product's versions 22 and 23 were published under the second and third.
    TypeProduitKorvaTessaline produit = AProduit;
    if (produit == PKT_Produit1) {
        const Cardinal majeure = AVersion.VersionMajeure();
        if (majeure == 22)
            produit = PKT_Ormel;
        else if (majeure == 23)
            produit = PKT_Vellary;
        else if (FProduit == PKT_Ormel || FProduit == PKT_Vellary ||
                 FProduit == PKT_VellaryPrimaire)
            produit = FProduit;
    }

    String resultat;
    if (AOptions & kOptionLibelleSansNom) {
    } else if (AOptions & kOptionLibelleAvecGenre) {
        if (produit != FProduit)
            resultat = Type_GenreApplicationKorva::Libelle(
                AGenre, Type_ProduitKorvaTessaline::Libelle(produit));
        else if (AGenre == FGenre)
            resultat = FLibelleApplication;
        else
            resultat = Type_GenreApplicationKorva::Libelle(AGenre, FNomProduit);
    } else {
        resultat = produit == FProduit ? FNomProduit : Type_ProduitKorvaTessaline::Libelle(produit);
    }

    if (ANombreNumeros > 0) {
        const Integer annee = AnneeDeVersionProduit(produit, AVersion.VersionMajeure());
        if (annee <= 2000) {
            resultat += u" - " + TypeVersion::Create(AVersion, ANombreNumeros, false).EnChaine();
        } else {
            resultat += u" " + IntToStr(annee);
            if (ANombreNumeros > 1 && AVersion.Numeros.size() > 1)
                resultat += u"." + AVersion.EnChaine(u".", 1);
        }
    }

    if (AOptions & kOptionLibelleAvecPlateforme)
        resultat += u" (" + Type_Plateforme::Libelle(FPlateforme) + u")";
    return resultat;
}

Integer TInformationApplication::AnneeDeVersionProduit(TypeProduitKorvaTessaline AProduit,
                                                       Cardinal AMajeure) {
    const Integer m = static_cast<Integer>(AMajeure);
    // A major number that is already a year stays.
    if (AMajeure > 2000) return m;
    switch (AProduit) {
    case PKT_Produit1:
        if (Entre(AMajeure, 20, 21)) return 2011;
        if (Entre(AMajeure, 22, 23)) return 2012;
        if (Entre(AMajeure, 24, 28)) return m + 1989;
        return m;
    case PKT_Ormel:
        if (Entre(AMajeure, 11, 16)) return m + 1994;
        if (AMajeure == 20) return 2011;
        if (AMajeure == 22) return 2012;
        if (Entre(AMajeure, 24, 28)) return m + 1989;
        return m;
    case PKT_Vellary:
        if (AMajeure < 13) return m + 1998;
        if (AMajeure == 21) return 2011;
        if (AMajeure == 23) return 2012;
        if (Entre(AMajeure, 24, 28)) return m + 1989;
        return m;
    case PKT_Zentaro:
        if (Entre(AMajeure, 4, 15)) return m + 2002;
        return m;
    default:
        return m;
    }
}

Integer TInformationApplication::AnneeVersionProduit(TypeProduitKorvaTessaline AProduit,
                                                     Cardinal AMajeure, Integer ADecalage) {
    return AnneeDeVersionProduit(AProduit, AMajeure) + ADecalage;
}

Integer TInformationApplication::AnneeDeVersion(Cardinal AMajeure) {
    return AnneeDeVersionProduit(FProduit, AMajeure);
}

String TInformationApplication::AnneeDeVersionEnChaine(Cardinal AMajeure) {
    return IntToStr(AnneeDeVersion(AMajeure));
}
