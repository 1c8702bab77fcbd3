#include "sessions/lock/ControleurActiviteUtilisateur.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/CrochetsSysteme.h"
#include "platform/vcl/Minuteries.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"

#include <utility>

KT_CHAINE_RESSOURCE(
    RS_DelaiInactiviteHorsLimites_DD,
    u"Le délai de verrouillage automatique doit être compris entre 0 et %1:d secondes (%0:d "
    u"demandé).");
KT_CHAINE_RESSOURCE(
    RS_EchecEnregistrementDelaiInactivite_SS,
    u"Le délai de verrouillage automatique n'a pas pu être enregistré dans « %0:s » : %1:s");
KT_CHAINE_RESSOURCE(RS_FichierParametresModifieAilleurs,
                    u"le fichier a été modifié par un autre programme.");

KT_DEFINIR_CLASSE(EDelaiInactivite, Exception)
KT_DEFINIR_CLASSE(TControleurActiviteUtilisateur, TObjetInterfacable,
                  IControleurActiviteUtilisateur)

namespace {

constexpr const Char* kSection = u"ControleurActiviteUtilisateur";
constexpr const Char* kDelai = u"Delai";

bool DelaiDansLesBornes(int32_t ASecondes) {
    return ASecondes >= 0 && ASecondes <= cDelaiInactiviteMaximum;
}

void VerifierBornes(int32_t ASecondes) {
    if (!DelaiDansLesBornes(ASecondes))
        throw EDelaiInactivite(
            Format(RS_DelaiInactiviteHorsLimites_DD, {ASecondes, cDelaiInactiviteMaximum}));
}

// The keyboard and mouse messages, as the system numbers them.
bool EstMessageEntree(uint32_t AMessage) {
    return (AMessage >= 0x100 && AMessage <= 0x109) || (AMessage >= 0x200 && AMessage <= 0x20E);
}

} // namespace

TControleurActiviteUtilisateur::TControleurActiviteUtilisateur(
    IPersistanceParametresApplicatif* AParametres, int32_t ADelai)
    : TObjetInterfacable(true), FParametres(AParametres), FEcheance(plateforme::MaintenantLocal()),
      FDelaiDonne(ADelai) {
    if (ADelai != 0) VerifierBornes(ADelai);
    // Each hook reaches its own controller: no process-wide reference that a second
    // controller would take over.
    FCrochet = SetWindowsHookEx(
        WH_GETMESSAGE,
        [this](int32_t ACode, WPARAM AW, LPARAM AL) { return Crochet(ACode, AW, AL); }, nullptr,
        plateforme::IdThreadPrincipal());
    if (FCrochet == nullptr)
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"SetWindowsHookEx");
    FMinuterie = Creer<TTimer>(nullptr);
    FMinuterie->SetEnabled(false);
    FMinuterie->SetOnTimer([this](TObject*) { SurMinuterie(); });
}

TControleurActiviteUtilisateur::~TControleurActiviteUtilisateur() {
    if (FCrochet) UnhookWindowsHookEx(FCrochet);
    FreeAndNil(FMinuterie);
}

void TControleurActiviteUtilisateur::AfterConstruction() {
    TObjetInterfacable::AfterConstruction();
    if (FDelaiDonne != 0)
        FDelai = FDelaiDonne;
    else
        InitialiserDelaiParDefaut();
    int32_t stocke = 0;
    if (LireDelai(FParametres.Get(), stocke)) FDelai = stocke;
}

bool TControleurActiviteUtilisateur::LireDelai(IPersistanceParametresApplicatif* AParametres,
                                               int32_t& ASecondes) {
    if (AParametres == nullptr) return false;
    Ref<IElementXml> racine = AParametres->GetNodeRoot();
    if (!racine) return false;
    Ref<INoeudXml> section = racine->SelectionnerNoeud(kSection);
    if (!section) return false;
    Ref<INoeudXml> texte = section->SelectionnerNoeud(u"Delai/text()");
    int32_t valeur = 0;
    // A value the countdown cannot take (negative, beyond a day) is ignored as a text that
    // is not an integer is: the delay given or the default stays.
    if (!texte || !TryStrToInt(texte->ValeurNoeud(), valeur) || !DelaiDansLesBornes(valeur))
        return false;
    ASecondes = valeur;
    return true;
}

// --- the countdown ----------------------------------------------------------------------

void TControleurActiviteUtilisateur::Arreter() {
    if (FMinuterie->Enabled()) FMinuterie->SetEnabled(false);
    FAbonne = nullptr;
}

void TControleurActiviteUtilisateur::Demarrer(IInterface* AAbonne) {
    if (GetDelai() != 0) {
        FMinuterie->SetInterval(static_cast<uint32_t>(GetDelai()) * 1000u);
        if (!FMinuterie->Enabled()) Relancer();
    } else if (FMinuterie->Enabled()) {
        FMinuterie->SetEnabled(false);
    }
    if (FAbonne.Get() != AAbonne) FAbonne = AAbonne;
}

bool TControleurActiviteUtilisateur::EstActif() {
    return FMinuterie->Enabled();
}

int32_t TControleurActiviteUtilisateur::GetDelai() {
    return FDelai;
}

void TControleurActiviteUtilisateur::InitialiserDelaiParDefaut() {
    FDelai = cDelaiInactiviteParDefaut;
}

void TControleurActiviteUtilisateur::Relancer() {
    FMinuterie->SetEnabled(false);
    FMinuterie->SetEnabled(true);
    FEcheance = TDateTime(plateforme::MaintenantLocal().Valeur + GetDelai() / 86400.0);
}

void TControleurActiviteUtilisateur::SurMinuterie() {
    // One expiry per countdown, even when the expiry's work raises.
    struct TFin {
        TTimer* Minuterie;
        ~TFin() { Minuterie->SetEnabled(false); }
    } fin{FMinuterie};
    SurInactivite();
}

LRESULT TControleurActiviteUtilisateur::Crochet(int32_t ACode, WPARAM AWParam, LPARAM ALParam) {
    if (ACode == HC_ACTION && FMinuterie->Enabled()) {
        const auto* message = reinterpret_cast<const TMsg*>(ALParam);
        if (message != nullptr && EstMessageEntree(message->message)) TraiterEntree(*message);
    }
    return CallNextHookEx(FCrochet, ACode, AWParam, ALParam);
}

void TControleurActiviteUtilisateur::TraiterEntree(const TMsg& AMessage) {
    if (AMessage.message != WM_MOUSEMOVE) {
        Relancer();
        return;
    }
    // The pointer that moves while another program is active is not the user at work here.
    if (!ApplicationActive()) return;
    const auto x = static_cast<uint16_t>(AMessage.lParam & 0xFFFF);
    const auto y = static_cast<uint16_t>((AMessage.lParam >> 16) & 0xFFFF);
    if (x == FDernierX && y == FDernierY) return;
    FDernierX = x;
    FDernierY = y;
    Relancer();
}

// --- the stored delay -------------------------------------------------------------------

void TControleurActiviteUtilisateur::SetDelai(int32_t ASecondes) {
    VerifierBornes(ASecondes);
    const int32_t ancien = FDelai;
    FDelai = ASecondes;
    if (!FParametres) return;
    String raison;
    if (Enregistrer(ASecondes, raison)) return;
    // Not taken as saved: the delay and the document stay as the file has them.
    FDelai = ancien;
    try {
        EcrireSection(ancien);
    } catch (const Exception&) {
        // The document is left as the failed write found it; the failure below says enough.
    }
    const TPersistanceParametresApplicatif* fichier =
        dynamic_cast<TPersistanceParametresApplicatif*>(FParametres.Get());
    throw EDelaiInactivite(Format(RS_EchecEnregistrementDelaiInactivite_SS,
                                  {fichier ? fichier->NomFichier() : String(), raison}));
}

void TControleurActiviteUtilisateur::EcrireSection(int32_t ASecondes) {
    Ref<IElementXml> racine = FParametres->GetNodeRoot();
    Ref<INoeudXml> section = FParametres->AjouterNoeud(kSection, 1, true);
    Ref<IDocumentXml> document = FParametres->GetDocument();
    if (!racine || !section || !document) return;
    Ref<IElementXml> delai = document->CreerElement(kDelai);
    delai->AjouterFils(document->CreerNoeudTexte(IntToStr(ASecondes)));
    section->AjouterFils(Ref<INoeudXml>(delai));
}

bool TControleurActiviteUtilisateur::Enregistrer(int32_t ASecondes, String& ARaison) {
    try {
        EcrireSection(ASecondes);
        if (FParametres->EcrireFichier()) return true;
        ARaison = String(RS_FichierParametresModifieAilleurs);
    } catch (const Exception& E) {
        ARaison = E.Message;
    }
    return false;
}
