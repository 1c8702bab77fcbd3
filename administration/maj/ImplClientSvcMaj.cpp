/*
 * Forwards the update client's operations to the low-level client held in FClientBasNiveau, and
 * keeps two decisions of its own: which version to aim at, and how an attempt ends. A search asked
 * for by the user enters through RechercherMaj, which picks one of the two update methods that a
 * descendant supplies. The descendant can call VersionCible to settle the target and Terminer to
 * close the attempt and get its result. Parameters, versions and subscribers are not kept here:
 * each read goes back to the low-level client.
 */
#include "administration/maj/ImplClientSvcMaj.h"

#include "administration/servers/SourceJournalServeurAdministre.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"

KT_CHAINE_RESSOURCE(RS_ExtractionNonImplementee, u"Extraction sur ce journal non implémentée");

KT_DEFINIR_CLASSE(TClientSvcMaj, TObjetInterfacable, IClientSvcMaj, ISourceJournalEvenements)

TClientSvcMaj::TClientSvcMaj(IClientBasNiveauSvcMaj* AClientBasNiveau)
    : TObjetInterfacable(true), FClientBasNiveau(AClientBasNiveau) {}

TClientSvcMaj::~TClientSvcMaj() = default;

Ref<IDocumentXml> TClientSvcMaj::GetDocumentJournal(TypeCategoriesJournal ACategories,
                                                    int32_t AIndice) {
    // The text comes from another program: the same guarded parse as a server's pages.
    return TSourceJournalServeurAdministre::DocumentDepuisTexte(
        FClientBasNiveau->GetJournal(ACategories, AIndice));
}

Ref<IDocumentXml> TClientSvcMaj::GetDocumentExtraction(const TypeDescripteurArticle&) {
    throw Exception(RS_ExtractionNonImplementee.Texte());
}

bool TClientSvcMaj::EstPretAServir() {
    return FClientBasNiveau->EstPretAServir();
}
bool TClientSvcMaj::ServiceTelechargementAccessible() {
    return FClientBasNiveau->ServiceTelechargementAccessible();
}
TypeParamClientSvcMaj TClientSvcMaj::GetParam() {
    return FClientBasNiveau->GetParam();
}
void TClientSvcMaj::SetParam(const TypeParamClientSvcMaj& AParam) {
    FClientBasNiveau->SetParam(AParam);
}
Ref<IInformationApplication> TClientSvcMaj::GetInformationApplication() {
    return FClientBasNiveau->GetInformationApplication();
}
TypeVersion TClientSvcMaj::GetDerniereVersion() {
    return FClientBasNiveau->GetDerniereVersion();
}
void TClientSvcMaj::SetDerniereVersion(const TypeVersion& AVersion) {
    FClientBasNiveau->SetDerniereVersion(AVersion);
}
void TClientSvcMaj::Demarrer() {
    FClientBasNiveau->Demarrer();
}
void TClientSvcMaj::Arreter() {
    FClientBasNiveau->Arreter();
}
void TClientSvcMaj::AttendrePretAServir() {
    FClientBasNiveau->AttendrePretAServir();
}

// The options are read at each search. Both branches pass AAutomatique false because the user is
// waiting for an answer, and the second passes the current version as compatible, since no
// connection was refused.
bool TClientSvcMaj::RechercherMaj() {
    if (FClientBasNiveau->GetParam().OptionsMaj.Contient(osmDerniereVersion))
        return MettreAJourDerniereVersion(false);
    return MettreAJourVersion(FClientBasNiveau->GetDerniereVersion(), true, false);
}

bool TClientSvcMaj::MajProgrammee(TypeProduitKorvaTessaline& AProduit,
                                  TypeGenreApplicationKorva& AGenreApp, TypeVersion& AVersion,
                                  int32_t& ANbSecondesAvantMaj,
                                  TypeNatureDelaiAvantMaj& ANatureDelai) {
    return FClientBasNiveau->MajProgrammee(AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj,
                                           ANatureDelai);
}
void TClientSvcMaj::Abonner(IAbonneClientSvcMaj* AAbonne) {
    FClientBasNiveau->Abonner(AAbonne);
}
void TClientSvcMaj::Desabonner(IAbonneClientSvcMaj* AAbonne) {
    FClientBasNiveau->Desabonner(AAbonne);
}
Ref<IClientBasNiveauSvcMaj> TClientSvcMaj::GetClientBasNiveau() {
    return FClientBasNiveau;
}

TypeVersion TClientSvcMaj::VersionCible(const TypeVersion& AVersion, bool AAutomatique) {
    TypeVersion cible;
    if (TypeVersion::EstBuildSpecial(AVersion)) {
        cible = AVersion;
    } else {
        cible = TypeVersion::Create(AVersion, 3, true);
        const TypeVersion derniere = FClientBasNiveau->ChercherDerniereVersion(!AAutomatique);
        if (TypeVersion::Create(derniere, 3, true) == cible) cible = derniere;
    }
    // Recorded before the user is asked anything, so a refused update still leaves its target as
    // the last known version.
    FClientBasNiveau->SetDerniereVersion(cible);
    return cible;
}

// The state is read once and returned, so the result agrees with the choice made here.
bool TClientSvcMaj::Terminer() {
    const bool r = FClientBasNiveau->ArretPourMajEnCours();
    if (!r) FClientBasNiveau->SetMajProgrammeeAutorisee(true);
    return r;
}
