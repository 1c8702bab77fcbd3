#include "sessions/session/SessionUtilisateur.h"

#include "foundation/declarations/Qui.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Aleatoire.h"
#include "sessions/fillers/I_RemplisseurSessionUtilisateur.h"
#include "sessions/session/DictExtensionsParcourable.h"
#include "sessions/session/Types_SessionUtilisateur.h"

KT_DEFINIR_CLASSE(TSessionUtilisateur, TObjetInterfacable, ISessionUtilisateur,
                  IInfosUtilisateurSession)

namespace {

Ref<ITraceurSessionsUtilisateurs>& Traceur() {
    static Ref<ITraceurSessionsUtilisateurs> traceur;
    return traceur;
}

} // namespace

void TSessionUtilisateur::SetTraceur(ITraceurSessionsUtilisateurs* ATraceur) {
    Traceur() = ATraceur;
}

Ref<ITraceurSessionsUtilisateurs> TSessionUtilisateur::GetTraceur() {
    return Traceur();
}

TSessionUtilisateur::TSessionUtilisateur(
    TypeGenreSession AGenre, const TGUID& AIdSession, const TGUID& ATokenReconnexion,
    std::vector<Ref<IInterface>> ADroits, const TGUID& AIdInterlocuteur, TQui* AQui,
    const TypeProfilSession& AProfil, TypeTabRemplisseursSession ARemplisseurs,
    int32_t AParametreInstanciation, TypeOptionsSession AOptions)
    : TObjetInterfacable(true), FGenre(AGenre), FIdSession(AIdSession), FDroits(std::move(ADroits)),
      FIdInterlocuteur(AIdInterlocuteur), FParametreInstanciation(AParametreInstanciation),
      FQui(AQui), FOptions(AOptions), FProfil(AProfil) {
    FExtensions.reset(Creer<TDictExtensionsParcourable>());
    FExtensionsVolatiles.reset(Creer<TDictExtensionsParcourable>());
    // The platform's cryptographic source: a token must not be guessable.
    FTokenReconnexion =
        ATokenReconnexion == TGUID{} ? plateforme::NouveauGuid() : ATokenReconnexion;
    FHeureCreation = KtTickCount::HeureSysteme();
    if (const auto traceur = Traceur()) traceur->TracerCreationSession(this);
    FRemplisseurs = std::move(ARemplisseurs);
    Remplir(FRemplisseurs);
}

TSessionUtilisateur::~TSessionUtilisateur() {
    // Never raises: a tracer's failure must not stop the release of what the session owns.
    try {
        if (const auto traceur = Traceur()) traceur->TracerSuppressionSession(FIdSession);
    } catch (...) {
        // Destructor: a tracer's failure is dropped.
    }
    FAbonnesChargementBase.clear();
    if (FExtensionsVolatiles) FExtensionsVolatiles->Vider();
    FExtensionsVolatiles.reset();
    if (FExtensions) FExtensions->Vider();
    FExtensions.reset();
    if (FQui != nullptr) FQui->Free();
    FQui = nullptr;
    FRemplisseursEnAttente.clear();
    FRemplisseurs.clear();
}

void TSessionUtilisateur::VerifierValidite() {
    if (FEtat != ES_Invalide) return;
    if (const auto traceur = Traceur()) traceur->TracerGuidSessionInvalide(FIdSession);
    throw Exception(RS_SessionInvalide);
}

void TSessionUtilisateur::Remplir(const TypeTabRemplisseursSession& ARemplisseurs) {
    TypeTabRemplisseursSession restants;
    for (const auto& remplisseur : ARemplisseurs) {
        if (!remplisseur->Concerne(this)) continue;
        if (remplisseur->EstPret(this))
            remplisseur->Remplir(this);
        else
            restants.push_back(remplisseur);
    }
    if (const auto traceur = Traceur())
        traceur->TracerRemplissageSession(this, this, static_cast<int32_t>(restants.size()));
    FRemplisseursEnAttente = std::move(restants);
}

void TSessionUtilisateur::PoursuivreRemplissage() {
    if (!FRemplisseursEnAttente.empty()) {
        const TypeTabRemplisseursSession enAttente = FRemplisseursEnAttente;
        TypeTabRemplisseursSession restants;
        for (const auto& remplisseur : enAttente) {
            if (remplisseur->EstPret(this))
                remplisseur->Remplir(this);
            else
                restants.push_back(remplisseur);
        }
        FRemplisseursEnAttente = std::move(restants);
        if (const auto traceur = Traceur())
            traceur->TracerFinRemplissageSession(
                this, this, static_cast<int32_t>(FRemplisseursEnAttente.size()));
    }
    // A copy: a subscriber may register extensions, or the session be thawed, meanwhile.
    const auto abonnes = FAbonnesChargementBase;
    for (const auto& abonne : abonnes)
        abonne->SurChargementBase();
}

void TSessionUtilisateur::Nettoyer() {
    if (FQui != nullptr) FQui->SurNettoyage();
    for (TDictExtensionsParcourable* dictionnaire : {FExtensions.get(), FExtensionsVolatiles.get()})
        for (const Ref<IInterface>& extension : dictionnaire->Values()) {
            Ref<IExtensionSessionNettoyable> nettoyable;
            if (Supports(extension.Get(), nettoyable)) nettoyable->NettoyerExtension();
        }
}

void TSessionUtilisateur::Invalider() {
    Nettoyer();
    FEtat = ES_Invalide;
    FTickGel = static_cast<int64_t>(KtTickCount::TickCount());
    if (const auto traceur = Traceur()) traceur->TracerSessionInvalide(FIdSession);
}

void TSessionUtilisateur::Revalider(const TGUID& ANouveauToken, const TGUID& ANouvelInterlocuteur,
                                    const TypeProfilSession& ANouveauProfil) {
    const bool nouveauToken = ANouveauToken != FTokenReconnexion;
    FIdInterlocuteur = ANouvelInterlocuteur;
    FEtat = ES_Valide;
    FProfil = ANouveauProfil;
    FTokenReconnexion = ANouveauToken;
    FTickGel = 0;
    if (FQui != nullptr) FQui->SurNettoyage();
    // The subscribers are durable extensions: they go with them, so that the next loading
    // of the database calls only those the fillers register again.
    FAbonnesChargementBase.clear();
    FExtensions->Vider();
    FExtensionsVolatiles->Vider();
    if (const auto traceur = Traceur()) traceur->TracerSessionRevalidee(this, nouveauToken);
    Remplir(FRemplisseurs);
}

TypeGenreSession TSessionUtilisateur::GetGenreSession() {
    VerifierValidite();
    return FGenre;
}

TGUID TSessionUtilisateur::GetIdSession() {
    return FIdSession;
}

TGUID TSessionUtilisateur::GetIdInterlocuteur() {
    VerifierValidite();
    return FIdInterlocuteur;
}

void TSessionUtilisateur::SetIdInterlocuteur(const TGUID& AIdInterlocuteur) {
    VerifierValidite();
    FIdInterlocuteur = AIdInterlocuteur;
}

TDateTime TSessionUtilisateur::GetHeureCreation() {
    VerifierValidite();
    return KtTickCount::HeureSystemeEnDateTime(FHeureCreation, false);
}

bool TSessionUtilisateur::EstGeleeAvant(int64_t ATick) {
    return FEtat == ES_Invalide && FTickGel < ATick;
}

int32_t TSessionUtilisateur::GetParametreInstanciation() {
    VerifierValidite();
    return FParametreInstanciation;
}

bool TSessionUtilisateur::EstValide() {
    return FEtat == ES_Valide;
}

void TSessionUtilisateur::Suspendre() {
    FEtat = ES_Suspendue;
}

TQui* TSessionUtilisateur::GetQui() {
    VerifierValidite();
    return FQui;
}

TypeOptionsSession TSessionUtilisateur::GetOptions() {
    return FOptions;
}

void TSessionUtilisateur::AjouterOption(uint8_t AOption) {
    if (AOption > 7) return;
    FOptions = static_cast<TypeOptionsSession>(FOptions | (1u << AOption));
}

void TSessionUtilisateur::EnregistrerExtension(const TGUID& AIID, IInterface* AExtension) {
    VerifierValidite();
    FExtensions->AjouterExtension(AIID, AExtension);
    Ref<IDroitAbonneChargementBase> abonne;
    if (AExtension != nullptr && Supports(AExtension, abonne))
        FAbonnesChargementBase.push_back(abonne);
}

void TSessionUtilisateur::EnregistrerExtensionVolatile(const TGUID& AIID, IInterface* AExtension) {
    VerifierValidite();
    FExtensionsVolatiles->AjouterExtension(AIID, AExtension);
}

void TSessionUtilisateur::RetirerExtensionVolatile(const TGUID& AIID) {
    VerifierValidite();
    FExtensionsVolatiles->SupprimerExtension(AIID);
}

TDictExtensionsParcourable* TSessionUtilisateur::GetExtensions() {
    VerifierValidite();
    return FExtensions.get();
}

TDictExtensionsParcourable* TSessionUtilisateur::GetExtensionsVolatiles() {
    VerifierValidite();
    return FExtensionsVolatiles.get();
}

void TSessionUtilisateur::ViderExtensionsVolatiles() {
    if (!FExtensionsVolatiles->EstVide()) FExtensionsVolatiles->Vider();
}

bool TSessionUtilisateur::GetInformationsSession(TGUID& AIID, void*& AExtension) {
    AExtension = nullptr;
    TGUID iid;
    if (!I_SessionUtilisateur::GuidInformationsSession(FGenre, iid)) return false;
    AIID = iid;
    AExtension = FExtensions->GetNonType(iid, false);
    return AExtension != nullptr;
}

TypeProfilSession TSessionUtilisateur::GetProfil() {
    VerifierValidite();
    return FProfil;
}

std::vector<Ref<IInterface>> TSessionUtilisateur::GetDroits() {
    VerifierValidite();
    return FDroits;
}

TGUID TSessionUtilisateur::GetJetonReconnexion() {
    return FTokenReconnexion;
}

Ref<ISessionUtilisateur> TSessionUtilisateur::DepilerSession() {
    if (FPileSessions.empty()) return nullptr;
    Ref<ISessionUtilisateur> session = std::move(FPileSessions.back());
    FPileSessions.pop_back();
    return session;
}

void TSessionUtilisateur::EmpilerSession(ISessionUtilisateur* ASession) {
    FPileSessions.emplace_back(ASession);
}

int32_t TSessionUtilisateur::GetNombreSessionsEmpilees() {
    return static_cast<int32_t>(FPileSessions.size());
}

int64_t TSessionUtilisateur::ActualiserHeureCreation() {
    VerifierValidite();
    FHeureCreation = KtTickCount::HeureSysteme();
    return FHeureCreation;
}

bool TSessionUtilisateur::ConnaitExtension(const TGUID& AIID) {
    VerifierValidite();
    return FExtensionsVolatiles->Connait(AIID) || FExtensions->Connait(AIID);
}

bool TSessionUtilisateur::TryGetExtension(const TGUID& AIID, void*& AExtension) {
    VerifierValidite();
    AExtension = nullptr;
    return FExtensionsVolatiles->TryGetNonType(AIID, AExtension) ||
           FExtensions->TryGetNonType(AIID, AExtension);
}

uint8_t TSessionUtilisateur::GetGenre() {
    return FQui != nullptr ? FQui->GetGenre() : 0;
}

int32_t TSessionUtilisateur::GetIdent() {
    return FQui != nullptr ? FQui->GetIdent() : -1;
}

String TSessionUtilisateur::GetDescription() {
    return FQui != nullptr ? FQui->GetLibelle(3) : String();
}
