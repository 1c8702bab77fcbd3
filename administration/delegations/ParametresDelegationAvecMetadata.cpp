/*
 * Keeps a delegation's view of its identity provider's metadata in step with a file that an update
 * manager fetches and caches. Identifier sets the identity, subscribes a small notice object and
 * declares the file; the URL methods then tell the manager which address to follow. Notices come
 * back through the subscriber to SurFichierMisAJour, which refreshes the local file name. The
 * derived class's Interpreter turns that file into the contact state and certificates.
 */
#include "administration/delegations/ParametresDelegationAvecMetadata.h"

#include "administration/delegations/MetadataFederation.h"
#include "windows/Certificat.h"

#include <utility>

KT_DEFINIR_CLASSE(TAbonneNotificationsMiseAJour, TObjetInterfacable, INotifMiseAJourFichier)
KT_DEFINIR_CLASSE(TParametresDelegationAvecMetadata, TParametresDelegationAuthentification)

TAbonneNotificationsMiseAJour::TAbonneNotificationsMiseAJour(
    IParametresDelegationAuthentification* AParametres, TSurFichierMisAJour ASurFichierMisAJour)
    : TObjetInterfacable(true), FParametres(AParametres),
      FSurFichierMisAJour(std::move(ASurFichierMisAJour)) {}

TAbonneNotificationsMiseAJour::~TAbonneNotificationsMiseAJour() = default;

bool TAbonneNotificationsMiseAJour::SurReponse(const TGUID& AIdFichier, bool AModifie) {
    // The Id is asked of the settings at each notice, not stored here; a notice about another file
    // answers false and does not reach the handler.
    if (AIdFichier != FParametres->GetId()) return false;
    FSurFichierMisAJour(AModifie);
    return true;
}

bool TAbonneNotificationsMiseAJour::SurErreur(const TGUID& AIdFichier) {
    return AIdFichier == FParametres->GetId();
}

// --- TParametresDelegationAvecMetadata --------------------------------------------------

TParametresDelegationAvecMetadata::TParametresDelegationAvecMetadata(
    IAccesseurEspacesModesDeLogin* AAccesseur, IFournisseurUrlSecondaires* AUrlSecondaires,
    const Char* APrefixeFichier)
    : TParametresDelegationAuthentification(AAccesseur), FPrefixeFichier(APrefixeFichier),
      FFournisseurUrlSecondaires(AUrlSecondaires) {}

TParametresDelegationAvecMetadata::~TParametresDelegationAvecMetadata() {
    // The subscriber holds a plain pointer to the settings and a handler that captures this, so a
    // notice arriving after destruction would reach freed memory. FAbonne is null if Identifier
    // never ran.
    if (FGestionnaireFichiers && FAbonne) FGestionnaireFichiers->Desabonner(FAbonne.Get());
}

void TParametresDelegationAvecMetadata::Identifier(IParametresDelegationAuthentification* ASoi,
                                                   const TGUID& AId, const String& ANom,
                                                   const TGUID& AIdSourceIdentifiant,
                                                   IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                   IFournisseurEmplacement* AEmplacement) {
    // The Id must be in place before the subscription and the declaration: notices are compared
    // with it and the cached file is named from it.
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
    FGestionnaireFichiers = AGestionnaire;
    FFournisseurEmplacement = AEmplacement;
    FAbonne = Ref<INotifMiseAJourFichier>(Creer<TAbonneNotificationsMiseAJour>(
        ASoi, [this](bool AModifie) { SurFichierMisAJour(AModifie); }));
    if (FGestionnaireFichiers) FGestionnaireFichiers->Abonner(FAbonne.Get());
    DeclarerFichier();
}

void TParametresDelegationAvecMetadata::DeclarerFichier() {
    if (!FFournisseurEmplacement) return;
    const String emplacement = FFournisseurEmplacement->Emplacement();
    // With a null Id, unidentified settings of one prefix would all declare the same file name.
    if (!FGestionnaireFichiers || FId == TGUID{}) return;
    FGestionnaireFichiers->DeclarerFichier(FId, FPrefixeFichier + GUIDToString(FId) + u".xml",
                                           emplacement, 0, 0, false, true);
}

void TParametresDelegationAvecMetadata::SurFichierMisAJour(bool AModifie) {
    // Noted before the name is replaced. With no name held, even an unmodified file must be
    // interpreted; with a name held and AModifie false, the earlier reading stands and only the
    // contact state changes.
    const bool etaitVide = FFichierMetadata.empty();
    FFichierMetadata =
        FGestionnaireFichiers ? FGestionnaireFichiers->NomFichierLocal(FId) : String();
    if (etaitVide || AModifie)
        Interpreter();
    else
        FServeurContacte = scs_Contacte;
}

void TParametresDelegationAvecMetadata::SuivreUrlLue(const String& AUrl) {
    if (AUrl.empty() || !FGestionnaireFichiers) return;
    FGestionnaireFichiers->AffecterUrl(FId, AUrl);
    FFichierMetadata = FGestionnaireFichiers->NomFichierLocal(FId);
    if (!FFichierMetadata.empty()) Interpreter();
}

void TParametresDelegationAvecMetadata::ChargerUrlCopiee(const String& AUrl) {
    // Cleared first, so that an empty URL or a missing manager makes Interpreter run without a
    // file and the values of the former URL are replaced.
    FFichierMetadata.clear();
    if (!AUrl.empty() && FGestionnaireFichiers) {
        FGestionnaireFichiers->AffecterUrls(FId, {AUrl});
        FGestionnaireFichiers->MettreAJourMaintenant(FId);
        FFichierMetadata = FGestionnaireFichiers->NomFichierLocal(FId);
    }
    Interpreter();
}

void TParametresDelegationAvecMetadata::AnnoncerUrl(const String& AUrl) {
    if (!FGestionnaireFichiers) return;
    if (!AUrl.empty()) {
        // Set before the update is requested: a notice delivered during that call would otherwise
        // have its state overwritten by scs_EnCours.
        FServeurContacte = scs_EnCours;
        FGestionnaireFichiers->AffecterUrls(FId, {AUrl});
        FGestionnaireFichiers->MettreAJourMaintenant(FId);
    } else {
        FGestionnaireFichiers->AffecterUrls(FId, {});
    }
}

void TParametresDelegationAvecMetadata::OublierMetadata() {
    FFichierMetadata.clear();
    Interpreter();
}

void TParametresDelegationAvecMetadata::RetenirLecture(TResultatInterpretationMetadata& ALecture) {
    FServeurContacte = ALecture.ServeurWsFedContacte;
    // The list is moved out, so the caller must not count on ALecture's certificates afterwards.
    FCertificatsSignature = std::move(ALecture.CertificatsSignature);
}

std::vector<String> TParametresDelegationAvecMetadata::UrlSecondaires() {
    std::vector<String> urls;
    if (FFournisseurUrlSecondaires)
        for (const String& url : FFournisseurUrlSecondaires->UrlSecondaires())
            urls.push_back(url);
    return urls;
}
