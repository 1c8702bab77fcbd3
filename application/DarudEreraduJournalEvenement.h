#pragma once
// The console's operations journal, in the application's data folder.

#include "application/I_AdminJournalEvenement.h"
#include "foundation/objects/ObjetInterfacable.h"

class IDossierSpecial;

class TDarudEreraduJournalEvenement : public TObjetInterfacable,
                                      public virtual IAdminJournalEvenement,
                                      public virtual ISourceJournalEvenements {
    KT_CLASSE(TDarudEreraduJournalEvenement, TObjetInterfacable)
public:
    explicit TDarudEreraduJournalEvenement(IDossierSpecial* ADossierSpecial);
    ~TDarudEreraduJournalEvenement() override;

    void Ajouter(TypeCategoriesJournal ACategories, int32_t AStatut,
                 const String& AMessage) override;
    void AjouterEvenement(TypeCategoriesJournal ACategories, int32_t AStatut,
                          IEvenementJournal* AEvenement) override;
    void SetObservateur(IObservateurJournalEvenement* AObservateur) override;
    void SetExtracteur(IExtracteurJournalEvenement* AExtracteur) override;
    String GetCheminFichier() override;
    String GetJournal(TypeCategoriesJournal ACategories, int32_t AIndice) override;
    String GetExtractionJournal(const TypeDescripteurArticle& ADescripteurs) override;
    Ref<IElementXml> GetNoeudJournal(TypeCategoriesJournal ACategories, int32_t AIndice) override;
    String EncadrerMarqueurs(const String& ATexte) override;

    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal ACategories,
                                         int32_t AIndice) override;
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) override;

private:
    Ref<IDossierSpecial> FDossierSpecial;
};
