/*
 * Displays and edits the automatic-update parameters of a client, sending each change to it at
 * once. InitialiserFrame prepares the controls; Initialiser then receives the client, shows the
 * state of the service, loads the parameters and fits the height. User changes arrive in
 * SurModifMajAutomatique or edHeureMajClick, which rebuild the whole parameter set with LireParam.
 * FVueComplete selects between two layouts, a group with two radio buttons or a single check box,
 * and the methods that load, read and enable the controls all follow it.
 */
#include "administration/maj/FrameConfigMaj.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtCheckBoxGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/controls/SaisieDuree.h"
#include "administration/journal/Fiche_JournalEvenements.h"
#include "administration/journal/FrameJournalEvenements.h"
#include "administration/maj/IntfClientSvcMaj.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/values/Times.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"

#include <cmath>

KT_CHAINE_RESSOURCE(RS_ActiverMajAutomatique, u"Activer la mise à jour automatique");
KT_CHAINE_RESSOURCE(RS_MajHeureFixe, u"Mettre à jour silencieusement à heure fixe");
KT_CHAINE_RESSOURCE(RS_MajDesQuePossible, u"Mettre à jour silencieusement dès que possible");
KT_CHAINE_RESSOURCE(RS_RechercherMaj, u"Rechercher les mises à jour maintenant");
KT_CHAINE_RESSOURCE(RS_VoirJournalMaj, u"Voir le journal du service de mise à jour");
KT_CHAINE_RESSOURCE(RS_ServiceMajArrete, u"Le service de mise à jour est arrêté.");
KT_CHAINE_RESSOURCE(RS_DemarrerServiceMaj, u"Démarrer le service de mise à jour");
KT_CHAINE_RESSOURCE(RS_ConnecteSansInternet_S,
                    u"%s est connecté au service de mise à jour, mais ce dernier ne parvient pas "
                    u"à accéder à internet.");
KT_CHAINE_RESSOURCE(RS_Connecte_S, u"%s est connecté au service de mise à jour.");
KT_CHAINE_RESSOURCE(RS_NonConnecte_S, u"%s ne parvient pas à accéder au service de mise à jour.");
KT_CHAINE_RESSOURCE(RS_MajChaqueDemarrage_S, u"Mettre à jour à chaque démarrage de %s");
KT_CHAINE_RESSOURCE(RS_MajChaqueConnexion, u"Mettre à jour à chaque connexion");
// Here %s receives the label of the newer version; in the other texts ending in _S it receives
// FNomApplication.
KT_CHAINE_RESSOURCE(RS_MajPlusRecente_S,
                    u"Il existe une mise à jour plus récente : %s, nous vous recommandons de "
                    u"l'installer.");

KT_DEFINIR_CLASSE(TFrameConfigMaj, TKtSkinFrame)

TFrameConfigMaj::TEtatServiceMaj TFrameConfigMaj::EtatServiceMaj;
// These three hooks are optional. Without them, the service state counts as -1, the start request
// only refreshes the frame, and the time is entered through SaisieDuree.
TFrameConfigMaj::TDemarrageServiceMaj TFrameConfigMaj::DemarrageServiceMaj;
TFrameConfigMaj::TSaisieHeure TFrameConfigMaj::SaisieHeure;

namespace {

template <class C>
C* Enfant(TFrameConfigMaj& AFrame, TWinControl* AParent, const Char* ANom, TAlign AAlign) {
    return plateforme::EnfantFiche<C>(AFrame, AParent, ANom, AAlign);
}

// Its design at 96 dpi: the controls in creation order, placed top to bottom afterwards.
void RessourceFrameConfigMaj(TFrameConfigMaj& F) {
    OuvrirFiche(F, {.Size = TSize{520, 210}, .TabStop = true});
    F.SetBorderWidth(6);
    F.LabelConnecte = Enfant<TKtLabel>(F, &F, u"LabelConnecte", alTop);
    F.LabelConnecte->SetWordWrap(true);
    F.LabelConnecte->SetAlignWithMargins(true);
    F.LabelMeilleureVersion = Enfant<TKtLabel>(F, &F, u"LabelMeilleureVersion", alTop);
    F.LabelMeilleureVersion->SetWordWrap(true);
    F.LabelMeilleureVersion->SetAlignWithMargins(true);
    F.hlAction = Enfant<TKtLabel>(F, &F, u"hlAction", alTop);
    F.hlAction->SetLblStyle(lHyperText);
    F.hlAction->SetAlignWithMargins(true);
    // Shown only when Initialiser finds the service stopped.
    F.hlAction->SetVisible(false);

    F.gbMajAutomatique = Enfant<TKtCheckBoxGroupBox>(F, &F, u"gbMajAutomatique", alTop);
    F.gbMajAutomatique->SetHeight(72);
    F.gbMajAutomatique->SetAlignWithMargins(true);
    F.rbMajHeureFixe = Enfant<TKtRadioButton>(F, F.gbMajAutomatique, u"rbMajHeureFixe", alNone);
    F.rbMajHeureFixe->SetBounds(16, 22, 300, 19);
    F.rbMajDesQuePossible =
        Enfant<TKtRadioButton>(F, F.gbMajAutomatique, u"rbMajDesQuePossible", alNone);
    F.rbMajDesQuePossible->SetBounds(16, 46, 300, 19);

    F.cbMajDemarrage = Enfant<TKtCheckBox>(F, &F, u"cbMajDemarrage", alTop);
    F.cbMajDemarrage->SetAlignWithMargins(true);
    F.PanelMajHeureFixe = Enfant<TKtSkinPanel>(F, &F, u"PanelMajHeureFixe", alTop);
    F.PanelMajHeureFixe->SetHeight(28);
    // Placed in a panel of its own so that the time field can share its row and be hidden along
    // with it.
    F.cbMajHeureFixe = Enfant<TKtCheckBox>(F, F.PanelMajHeureFixe, u"cbMajHeureFixe", alNone);
    F.cbMajHeureFixe->SetBounds(3, 5, 280, 19);
    F.PanelBoutons = Enfant<TKtSkinPanel>(F, &F, u"PanelBoutons", alTop);
    F.PanelBoutons->SetHeight(34);
    F.btnRechercherMaj = Enfant<TKtButton>(F, F.PanelBoutons, u"btnRechercherMaj", alNone);
    F.btnRechercherMaj->SetBounds(3, 4, 245, 26);
    F.btnJournal = Enfant<TKtButton>(F, F.PanelBoutons, u"btnJournal", alNone);
    F.btnJournal->SetBounds(256, 4, 245, 26);
    // Sized to their captions from their left edges.
    F.btnRechercherMaj->SetGroupeAlignement(taLeftJustify);
    F.btnJournal->SetGroupeAlignement(taLeftJustify);
    F.cbMajDesQuePossible = Enfant<TKtCheckBox>(F, &F, u"cbMajDesQuePossible", alTop);
    F.cbMajDesQuePossible->SetAlignWithMargins(true);
    // Parent and position are provisional: KtSkinFramePostInitSkinData moves the field next to the
    // fixed-time control of the chosen layout.
    F.edHeureMaj = Enfant<TKtPanelEdit>(F, &F, u"edHeureMaj", alNone);
    F.edHeureMaj->SetBounds(300, 0, 64, 22);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameConfigMaj, RessourceFrameConfigMaj)

TFrameConfigMaj::TFrameConfigMaj(TComponent* AOwner) : TKtSkinFrame(AOwner) {
    OnPostInitSkinData = [this](TObject* S) { KtSkinFramePostInitSkinData(S); };
}

TFrameConfigMaj::~TFrameConfigMaj() = default;

// Once the reference is dropped, the click handlers do nothing that needs a client, and changes
// made in the controls are no longer sent.
void TFrameConfigMaj::LibererClient() {
    FClient = nullptr;
}

void TFrameConfigMaj::InitialiserFrame() {
    TKtSkinFrame::InitialiserFrame();
    // The keyboard is read once, here; the later methods only consult the flag.
    FVueComplete = KtControlsUtils::ShiftEtCtrlSeuls();
    gbMajAutomatique->SetCaption(RS_ActiverMajAutomatique.Texte());
    rbMajHeureFixe->SetCaption(RS_MajHeureFixe.Texte());
    rbMajDesQuePossible->SetCaption(RS_MajDesQuePossible.Texte());
    cbMajHeureFixe->SetCaption(RS_MajHeureFixe.Texte());
    cbMajDesQuePossible->SetCaption(RS_ActiverMajAutomatique.Texte());
    btnRechercherMaj->SetCaption(RS_RechercherMaj.Texte());
    btnJournal->SetCaption(RS_VoirJournalMaj.Texte());
    Ordonner();
    // One handler serves all six controls, since LireParam reads the complete state again
    // whichever of them changed.
    const TNotifyEvent modif = [this](TObject* S) { SurModifMajAutomatique(S); };
    gbMajAutomatique->OnCBClick() = modif;
    rbMajHeureFixe->OnClick = modif;
    rbMajDesQuePossible->OnClick = modif;
    cbMajDemarrage->OnClick = modif;
    cbMajHeureFixe->OnClick = modif;
    cbMajDesQuePossible->OnClick = modif;
    btnRechercherMaj->OnClick = [this](TObject* S) { btnRechercherMajClick(S); };
    btnJournal->OnClick = [this](TObject* S) { btnJournalClick(S); };
    edHeureMaj->OnClick = [this](TObject* S) { edHeureMajClick(S); };
    hlAction->OnClick = [this](TObject*) { DemarrerServiceMaj(); };
    // Without skin data the step after them runs here.
    KtSkinFramePostInitSkinData(nullptr);
}

// Has to follow each change of visibility, and keeps LabelMeilleureVersion last, on which the
// height computed in Initialiser depends.
void TFrameConfigMaj::Ordonner() {
    // Top to bottom; a control shown again would otherwise take the top.
    TControl* ordre[] = {
        LabelConnecte,       hlAction,       gbMajAutomatique, PanelMajHeureFixe,
        cbMajDesQuePossible, cbMajDemarrage, PanelBoutons,     LabelMeilleureVersion};
    OrdonnerControlesAlignes(ordre);
}

void TFrameConfigMaj::KtSkinFramePostInitSkinData(TObject*) {
    // The skin event can come before the controls exist. This field is the last one the form
    // resource creates, so once it is set the others are too.
    if (!edHeureMaj) return;
    // The casts give both branches a common type, which the conditional operator needs.
    TControl* heureFixe = FVueComplete ? static_cast<TControl*>(rbMajHeureFixe)
                                       : static_cast<TControl*>(cbMajHeureFixe);
    edHeureMaj->SetParent(heureFixe->Parent());
    // Five pixels to the right of the control and centred on its height. With the design bounds,
    // the radio button gives a left of 16 + 300 + 5 = 321 and a top of 22 + (19 - 22) / 2 = 21,
    // the integer division giving -1; the check box gives 288 and 4.
    edHeureMaj->SetLeft(heureFixe->Left() + heureFixe->Width() + 5);
    edHeureMaj->SetTop(heureFixe->Top() + (heureFixe->Height() - edHeureMaj->Height()) / 2);
    LabelMeilleureVersion->Font()->SetColor(clRed);
}

// AClient must not be null, as it is used straight away. Reinitialiser calls this method again, so
// everything an earlier pass may have changed has to be set anew.
void TFrameConfigMaj::Initialiser(IClientSvcMaj* AClient) {
    FClient = AClient;
    const Ref<IInformationApplication> info = FClient->GetInformationApplication();
    FNomApplication = info ? info->GetNomProduit() : String();
    // The wait comes before the EstPretAServir test below, so that a client still connecting is
    // not reported as disconnected too early.
    FClient->AttendrePretAServir();
    // Undoes what a previous pass may have left: the start link shown, the buttons disabled.
    hlAction->SetVisible(false);
    btnRechercherMaj->SetEnabled(true);
    btnJournal->SetEnabled(true);
    // Only the value 1 means stopped, and it takes precedence over the connection; any other
    // value, including the -1 used without a hook, leaves the decision to the client.
    const int32_t etatService = EtatServiceMaj ? EtatServiceMaj() : -1;
    if (etatService == 1) {
        LabelConnecte->Font()->SetColor(clRed);
        LabelConnecte->SetCaption(RS_ServiceMajArrete.Texte());
        LabelConnecte->SetVisible(true);
        hlAction->SetCaption(RS_DemarrerServiceMaj.Texte());
        hlAction->SetVisible(true);
    } else if (FClient->EstPretAServir()) {
        // In the compact layout a working connection shows no message at all; only the complete
        // layout confirms it.
        if (!FClient->ServiceTelechargementAccessible()) {
            LabelConnecte->Font()->SetColor(static_cast<TColor>(KCouleurSansInternet));
            LabelConnecte->SetCaption(Format(RS_ConnecteSansInternet_S, {FNomApplication}));
            LabelConnecte->SetVisible(true);
        } else if (FVueComplete) {
            LabelConnecte->Font()->SetColor(clGreen);
            LabelConnecte->SetCaption(Format(RS_Connecte_S, {FNomApplication}));
            LabelConnecte->SetVisible(true);
        } else {
            LabelConnecte->SetVisible(false);
        }
    } else {
        LabelConnecte->Font()->SetColor(clRed);
        LabelConnecte->SetCaption(Format(RS_NonConnecte_S, {FNomApplication}));
        LabelConnecte->SetVisible(true);
        // Both buttons need the client's connection.
        btnRechercherMaj->SetEnabled(false);
        btnJournal->SetEnabled(false);
    }
    // Must precede the test on FModeDerniereVersion below, because this call sets that field.
    AfficherParam(FClient->GetParam());
    btnRechercherMaj->SetVisible(true);
    // Positioned from the actual width of the first button, which follows its caption.
    btnJournal->SetLeft(btnRechercherMaj->Left() + btnRechercherMaj->Width() + 8);
    // Outside the latest-version mode and with no version number known, the search button is
    // hidden and the log button takes its place on the left.
    if (!FModeDerniereVersion && FClient->GetDerniereVersion().Numeros.empty()) {
        btnRechercherMaj->SetVisible(false);
        btnJournal->SetLeft(btnRechercherMaj->Left());
    }
    AfficherDerniereVersion();
    // The order matters: visibilities are final by now, Ordonner restores the sequence, Realign
    // computes the positions, and only then can the bottom of the last label give the height.
    Ordonner();
    Realign();
    SetClientHeight(LabelMeilleureVersion->Top() + LabelMeilleureVersion->Height() +
                    LabelMeilleureVersion->Margins()->Bottom() + BorderWidth());
}

// Chooses the visible controls from the layout and two options. In the compact layout with
// osmMajHeureFixe but without osmDerniereVersion, for instance, only the fixed-time panel shows:
// the as-soon-as-possible box and the startup box are both hidden.
void TFrameConfigMaj::AfficherParam(const TypeParamClientSvcMaj& AParam) {
    FModeHeureFixe = AParam.OptionsMaj.Contient(osmMajHeureFixe);
    FModeDerniereVersion = AParam.OptionsMaj.Contient(osmDerniereVersion);
    gbMajAutomatique->SetVisible(FVueComplete);
    PanelMajHeureFixe->SetVisible(!FVueComplete && FModeHeureFixe);
    cbMajDesQuePossible->SetVisible(!FVueComplete && !FModeHeureFixe);
    cbMajDemarrage->SetVisible(FVueComplete || (FModeHeureFixe && FModeDerniereVersion));
    const bool automatique = AParam.OptionsMaj.Contient(osmMajAutomatique);
    // The setters used here raise no event. Otherwise the first one would run
    // SurModifMajAutomatique and send the client parameters read from controls only partly filled.
    gbMajAutomatique->SetCBCheckedSansEvenement(automatique);
    // The same option feeds the controls of both layouts, the hidden ones included.
    KtRadioCheck::SetCheckedSansEvenement(cbMajHeureFixe, automatique);
    KtRadioCheck::SetCheckedSansEvenement(cbMajDesQuePossible, automatique);
    rbMajHeureFixe->SetCheckedSansEvenement(FModeHeureFixe);
    rbMajDesQuePossible->SetCheckedSansEvenement(!FModeHeureFixe);
    KtRadioCheck::SetCheckedSansEvenement(cbMajDemarrage, AParam.MajDemarrage);
    cbMajDemarrage->SetCaption(FModeDerniereVersion
                                   ? Format(RS_MajChaqueDemarrage_S, {FNomApplication})
                                   : RS_MajChaqueConnexion.Texte());
    // LireParam takes the time from this field, the caption being for display only.
    FHeureMaj = AParam.HeureMaj;
    // The time is stored in minutes since midnight and formatted from a fraction of a day: 210 /
    // 1440 is about 0.1458, half past three.
    edHeureMaj->SetCaption(TCustomTime::FormatHeure(AParam.HeureMaj / 1440.0));
    Ordonner();
    MettreAJourEtats();
}

// Builds the set from nothing, so an option not included here is lost when the result is sent. In
// the compact layout at fixed time, an unchecked box with FHeureMaj at 210 gives osmMajHeureFixe
// without osmMajAutomatique, and the 210 is kept.
TypeParamClientSvcMaj TFrameConfigMaj::LireParam() {
    TypeParamClientSvcMaj r;
    // The radio button is read here rather than FModeHeureFixe, which still holds the mode of the
    // last AfficherParam.
    if (FVueComplete) {
        if (gbMajAutomatique->CBChecked()) r.OptionsMaj.Inclure(osmMajAutomatique);
        if (rbMajHeureFixe->Checked()) r.OptionsMaj.Inclure(osmMajHeureFixe);
    } else if (FModeHeureFixe) {
        // The compact layout has no control for the mode, so the loaded one is passed back
        // unchanged.
        r.OptionsMaj.Inclure(osmMajHeureFixe);
        if (cbMajHeureFixe->Checked()) r.OptionsMaj.Inclure(osmMajAutomatique);
    } else if (cbMajDesQuePossible->Checked()) {
        r.OptionsMaj.Inclure(osmMajAutomatique);
    }
    // No control edits this option either; it is carried over from the loaded parameters.
    if (FModeDerniereVersion) r.OptionsMaj.Inclure(osmDerniereVersion);
    r.HeureMaj = FHeureMaj;
    // Read even when the box is hidden, which preserves the loaded value.
    r.MajDemarrage = cbMajDemarrage->Checked();
    return r;
}

// The compact layout without fixed time needs nothing: its time field sits in a hidden panel.
void TFrameConfigMaj::MettreAJourEtats() {
    if (FVueComplete) {
        const bool actif = gbMajAutomatique->CBChecked();
        rbMajHeureFixe->SetEnabled(actif);
        rbMajDesQuePossible->SetEnabled(actif);
        edHeureMaj->SetEnabled(actif && rbMajHeureFixe->Checked());
    } else if (FModeHeureFixe) {
        edHeureMaj->SetEnabled(cbMajHeureFixe->Checked());
    }
}

void TFrameConfigMaj::AfficherDerniereVersion() {
    const Ref<IInformationApplication> info =
        FClient ? FClient->GetInformationApplication() : Ref<IInformationApplication>();
    const TypeVersion derniere = FClient ? FClient->GetDerniereVersion() : TypeVersion();
    // An equal or older version empties the label, as does a missing client or description.
    if (info && derniere > info->GetVersion())
        LabelMeilleureVersion->SetCaption(
            Format(RS_MajPlusRecente_S, {info->LibelleVersionDe(derniere, 4, 1)}));
    else
        LabelMeilleureVersion->SetCaption(String());
}

void TFrameConfigMaj::DemarrerServiceMaj() {
    // The state is read again afterwards even without a hook, so the frame shows what the service
    // has really become.
    if (DemarrageServiceMaj) DemarrageServiceMaj();
    Reinitialiser();
}

void TFrameConfigMaj::Reinitialiser() {
    // The local reference keeps the client alive while Initialiser assigns FClient from the raw
    // pointer. After LibererClient there is nothing to refresh.
    const Ref<IClientSvcMaj> client = FClient;
    if (client) Initialiser(client.Get());
}

void TFrameConfigMaj::SurModifMajAutomatique(TObject*) {
    // Updates the enabled states first, then sends the full set, so that each click is saved
    // without a confirmation step.
    MettreAJourEtats();
    if (FClient) FClient->SetParam(LireParam());
}

void TFrameConfigMaj::edHeureMajClick(TObject*) {
    double heure = FHeureMaj / 1440.0;
    String texte;
    bool valide = false;
    // The hook, when set, replaces the interactive entry entirely; both work on the same fraction
    // of a day.
    if (SaisieHeure) {
        valide = SaisieHeure(edHeureMaj, heure, texte);
    } else {
        TypeToucheDeValidation touche = tvAucune;
        valide = SaisieDuree::SaisirHeureSurFacade(edHeureMaj, nullptr, touche, heure, texte);
    }
    // An entry that is not validated leaves the caption, the field and the client's parameters as
    // they were.
    if (!valide) return;
    edHeureMaj->SetCaption(texte);
    // Rounded rather than truncated: a product such as 209.9999999 must give 210 minutes, not 209.
    // The field has to be updated before LireParam copies it.
    FHeureMaj = static_cast<int32_t>(std::lround(heure * 1440));
    if (FClient) FClient->SetParam(LireParam());
}

void TFrameConfigMaj::btnRechercherMajClick(TObject*) {
    if (!FClient) return;
    // EAbort, the library's silent exception, is caught ahead of its base class Exception so that
    // an abandoned search shows no message. The text of other exceptions is displayed and they go
    // no further.
    try {
        // The label is read again only when the search returns false.
        if (!FClient->RechercherMaj()) AfficherDerniereVersion();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        I_MessageSimple::MessageInformation(e.Message, String());
    }
}

void TFrameConfigMaj::btnJournalClick(TObject*) {
    if (!FClient) return;
    // These references are held in locals because Afficher receives raw pointers.
    const Ref<ISessionsClientsHttp> sessions =
        TSingletonDictionnaireExtensions::Get<ISessionsClientsHttp>();
    const Ref<IAttente> attente = TSingletonDictionnaireExtensions::Get<IAttente>();
    const std::vector<String> categories =
        FrameJournalEvenements::CategoriesDemandeesAuClavier({u"HIST"});
    // Created without an owner, so both the normal path and the error path free it.
    auto* fiche = Creer<TFicheModaleJournalEvenements>(nullptr);
    try {
        // The reference returned by GetInformationApplication is a temporary that lasts until the
        // end of this statement, and therefore for the whole call.
        fiche->Afficher(FClient.Get(), categories, std::nullopt,
                        FClient->GetInformationApplication().Get(), sessions.Get(), attente.Get());
    } catch (...) {
        fiche->Free();
        throw;
    }
    fiche->Free();
}
