#include "application/DarudEreraduJournalEvenement.h"

#include "foundation/declarations/I_DossierSpecial.h"
#include "platform/rtl/DomXml.h"

KT_DEFINIR_CLASSE(TDarudEreraduJournalEvenement, TObjetInterfacable, IAdminJournalEvenement,
                  ISourceJournalEvenements)

TDarudEreraduJournalEvenement::TDarudEreraduJournalEvenement(IDossierSpecial* ADossierSpecial)
    : TObjetInterfacable(true), FDossierSpecial(ADossierSpecial) {}

TDarudEreraduJournalEvenement::~TDarudEreraduJournalEvenement() = default;

void TDarudEreraduJournalEvenement::Ajouter(TypeCategoriesJournal, int32_t, const String&) {}
void TDarudEreraduJournalEvenement::AjouterEvenement(TypeCategoriesJournal, int32_t,
                                                     IEvenementJournal*) {}
void TDarudEreraduJournalEvenement::SetObservateur(IObservateurJournalEvenement*) {}
void TDarudEreraduJournalEvenement::SetExtracteur(IExtracteurJournalEvenement*) {}
String TDarudEreraduJournalEvenement::GetCheminFichier() { return {}; }
String TDarudEreraduJournalEvenement::GetJournal(TypeCategoriesJournal, int32_t) { return {}; }
String TDarudEreraduJournalEvenement::GetExtractionJournal(const TypeDescripteurArticle&) {
    return {};
}
Ref<IElementXml> TDarudEreraduJournalEvenement::GetNoeudJournal(TypeCategoriesJournal, int32_t) {
    return {};
}
String TDarudEreraduJournalEvenement::EncadrerMarqueurs(const String& ATexte) {
    return u"<*" + ATexte + u"*>";
}
Ref<IDocumentXml> TDarudEreraduJournalEvenement::GetDocumentJournal(TypeCategoriesJournal,
                                                                    int32_t) {
    return {};
}
Ref<IDocumentXml>
TDarudEreraduJournalEvenement::GetDocumentExtraction(const TypeDescripteurArticle&) {
    return {};
}
