/*
 * Implements two interfaces with predictable answers, so that code which composes file names,
 * folders and locks gives text a test can spell out in full. The information double returns the
 * version and country given to its constructor, and constants or its own argument elsewhere. The
 * folder double builds paths from its base and touches the disk only when the creation option is
 * set. Neither changes after construction, so calls may come in any order.
 */
#pragma once
// Application information and special folders of the tests: fixed values, folders under the
// test's own folder.

#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <filesystem>

class TInformationEssai : public TObjetInterfacable, public virtual IInformationApplication {
public:
    // Expected results contain these defaults: a rewritten server list carries 2024.513.7.9 as its
    // version, so changing them breaks those comparisons.
    explicit TInformationEssai(TypeVersion AVersion = TypeVersion::Create({2024, 513, 7, 9}),
                               TypePaysDistribution APays = BELGIQUE)
        : TObjetInterfacable(true), FVersion(std::move(AVersion)), FPays(APays) {}

    TypeVersion GetVersion() override { return FVersion; }
    // Opens the mutex name that the server list test expects.
    String GetNomModule() override { return u"PRODUIT"; }
    String GetIdentifiantGenre() override { return u"DARUDERERADUHTTP"; }
    TypePaysDistribution GetPays() override { return FPays; }
    String GetAnnee() override { return u"2024"; }
    // Only the folder-naming parts matter to these tests; the rest answers neutral values.
    String GetNomProduit() override { return {}; }
    String GetLibelleApplication() override { return {}; }
    String GetNomProduitEtAnnee() override { return {}; }
    TypeProduitKorvaTessaline GetProduit() override { return PKT_Aucun; }
    TypePlateforme GetPlateforme() override { return win64; }
    TypeGenreApplicationKorva GetGenre() override { return GAI_Indefini; }
    bool GetEchecLecturePays() override { return false; }
    TypeEnvironnementDeploiement GetEnvironnement() override { return ED_Production; }
    // The value is ignored: GetEnvironnement keeps answering ED_Production, in line with
    // EnvironnementModifiable being false.
    void SetEnvironnement(TypeEnvironnementDeploiement) override {}
    String LibelleVersion(Integer, uint8_t) override { return {}; }
    String LibelleVersionDe(const TypeVersion&, Integer, uint8_t) override { return {}; }
    String LibelleVersionComplet(const TypeVersion&, Integer, uint8_t, TypeProduitKorvaTessaline,
                                 TypeGenreApplicationKorva) override {
        return {};
    }
    // The major number is taken as the year itself, so 2024 gives 2024; the product and the last
    // argument play no part.
    Integer AnneeVersionProduit(TypeProduitKorvaTessaline, Cardinal AMajeure, Integer) override {
        return static_cast<Integer>(AMajeure);
    }
    Integer AnneeDeVersion(Cardinal AMajeure) override { return static_cast<Integer>(AMajeure); }
    String AnneeDeVersionEnChaine(Cardinal AMajeure) override { return UIntToStr(AMajeure); }
    bool EnvironnementModifiable() override { return false; }

private:
    TypeVersion FVersion;
    TypePaysDistribution FPays;
};

// Every folder is <base>/<name>/<level>[/<country>][/<sub-folder>]/.
class TDossierEssai : public TObjetInterfacable, public virtual IDossierSpecial {
public:
    explicit TDossierEssai(String ABase) : TObjetInterfacable(true), FBase(std::move(ABase)) {}

    // Same path as the named form, with APPLI as the name.
    String GetDossier(int32_t ABase, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                      const String& ASousDossier) override {
        return GetDossierNomme(u"APPLI", ABase, ANiveau, AOptions, ASousDossier);
    }
    String GetDossierNomme(const String& ANom, int32_t, TypeNiveauDossierSpecial ANiveau,
                           uint8_t AOptions, const String& ASousDossier) override {
        // The numeric base is ignored. With /t as the base folder, SERVEURHTTP at level 4 with the
        // country option gives /t/SERVEURHTTP/N4/BE/.
        String d = FBase + u"/" + ANom + u"/N" + IntToStr(ANiveau) + u"/";
        // The country folder is a literal, so it stays BE even beside an information double built
        // for another country.
        if (AOptions & kOptionDossierPays) d += u"BE/";
        if (!ASousDossier.empty()) d += ASousDossier + u"/";
        // Missing parents are created as well, and an existing folder is accepted; a failure
        // leaves as a filesystem exception.
        if (AOptions & kOptionCreerDossier)
            std::filesystem::create_directories(plateforme::EnUtf8(d));
        return d;
    }
    // Gives the path without creating the folder, and the setter below refuses to change it.
    String GetDossierInstance() override { return FBase + u"/instance/"; }
    bool SetDossierInstance(const String&) override { return false; }

private:
    String FBase;
};
