#pragma once
// The update client's base over a low-level client: every operation forwards to it, the
// journal is read through it, and the two update attempts are left to the descendants.

#include "administration/maj/IntfClientSvcMaj.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource
    RS_ExtractionNonImplementee; // "Extraction sur ce journal non implémentée"

class TClientSvcMaj : public TObjetInterfacable, public virtual IClientSvcMaj {
    KT_CLASSE(TClientSvcMaj, TObjetInterfacable)
public:
    explicit TClientSvcMaj(IClientBasNiveauSvcMaj* AClientBasNiveau);
    ~TClientSvcMaj() override;

    // --- ISourceJournalEvenements
    // The low-level journal text in a new document (parsed without DTD, entities or network).
    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal ACategories,
                                         int32_t AIndice) override;
    // Always raises.
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) override;

    // --- IClientSvcMaj
    bool EstPretAServir() override;
    bool ServiceTelechargementAccessible() override;
    TypeParamClientSvcMaj GetParam() override;
    void SetParam(const TypeParamClientSvcMaj& AParam) override;
    Ref<IInformationApplication> GetInformationApplication() override;
    TypeVersion GetDerniereVersion() override;
    void SetDerniereVersion(const TypeVersion& AVersion) override;
    void Demarrer() override;
    void Arreter() override;
    void AttendrePretAServir() override;
    // The latest version under osmDerniereVersion, else the last known one.
    bool RechercherMaj() override;
    bool MajProgrammee(TypeProduitKorvaTessaline& AProduit, TypeGenreApplicationKorva& AGenreApp,
                       TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj,
                       TypeNatureDelaiAvantMaj& ANatureDelai) override;
    void Abonner(IAbonneClientSvcMaj* AAbonne) override;
    void Desabonner(IAbonneClientSvcMaj* AAbonne) override;
    Ref<IClientBasNiveauSvcMaj> GetClientBasNiveau() override;

    // --- virtual operations, in slot order; True when a stop for an update is under way
    virtual bool MettreAJourDerniereVersion(bool AAutomatique) = 0;
    virtual bool MettreAJourVersion(const TypeVersion& AVersion, bool AVersionActuelleCompatible,
                                    bool AAutomatique) = 0;

protected:
    // AVersion itself for a special build; else AVersion on three numbers, unless the
    // service's latest version begins with them, which is then taken whole. The target
    // becomes the last known version.
    TypeVersion VersionCible(const TypeVersion& AVersion, bool AAutomatique);
    // ArretPourMajEnCours; when False, the scheduled update is allowed.
    bool Terminer();

    Ref<IClientBasNiveauSvcMaj> FClientBasNiveau;
};
