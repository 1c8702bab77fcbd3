#include "administration/screens/Frame_ConnexionServeurAvecDecouverte.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "administration/console/ParametresRechercheUDP.h"
#include "administration/servers/Fiche_RechercheServeurParUDP.h"
#include "application/GestionSaisies.h"
#include "application/I_MessageSimple.h"
#include "communication/AdresseIp.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "lists/grid/VclSaisiePort.h"
#include "platform/rtl/Conversions.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TFrame_ConnexionServeurAvecDecouverte, TKtSkinFrame)

namespace {
KT_CHAINE_RESSOURCE(RS_Selectionner, u"Sélectionner");
}

namespace {

constexpr int32_t kLongueurAdresse = 100;

// Its design at 96 dpi.
void RessourceFrame_ConnexionServeurAvecDecouverte(TFrame_ConnexionServeurAvecDecouverte& AFrame) {
    using plateforme::EnfantFiche;
    OuvrirFiche(AFrame, {.Size = TSize{520, 84}});
    AFrame.SetParentColor(true);
    AFrame.LabelAdresseIP = EnfantFiche<TLabel>(AFrame, &AFrame, u"LabelAdresseIP", alNone);
    AFrame.LabelAdresseIP->SetBounds(8, 10, 190, 16);
    AFrame.EditAdresseIP = EnfantFiche<TKtPanelEdit>(AFrame, &AFrame, u"EditAdresseIP", alNone);
    AFrame.EditAdresseIP->SetBounds(200, 6, 300, 22);
    AFrame.LabelPortTCP = EnfantFiche<TLabel>(AFrame, &AFrame, u"LabelPortTCP", alNone);
    AFrame.LabelPortTCP->SetBounds(8, 36, 190, 16);
    AFrame.EditPortTCP = EnfantFiche<TKtPanelEdit>(AFrame, &AFrame, u"EditPortTCP", alNone);
    AFrame.EditPortTCP->SetBounds(200, 32, 80, 22);
    AFrame.LabelRechercheUDP = EnfantFiche<TLabel>(AFrame, &AFrame, u"LabelRechercheUDP", alNone);
    AFrame.LabelRechercheUDP->SetBounds(8, 62, 340, 16);
    AFrame.LabelRechercheUDP->SetAutoSize(true);
    AFrame.BtnRechercheUDP =
        EnfantFiche<TKtFlatBoutonImage>(AFrame, &AFrame, u"BtnRechercheUDP", alNone);
    AFrame.BtnRechercheUDP->SetBounds(350, 58, 22, 22);
}

String SansBlancs(const String& ATexte) {
    String r;
    std::copy_if(ATexte.begin(), ATexte.end(), std::back_inserter(r),
                 [](Char c) { return c != u' '; });
    return r;
}

} // namespace

KT_RESSOURCE_FICHE(TFrame_ConnexionServeurAvecDecouverte,
                   RessourceFrame_ConnexionServeurAvecDecouverte)

TFrame_ConnexionServeurAvecDecouverte::TFrame_ConnexionServeurAvecDecouverte(TComponent* AOwner)
    : TKtSkinFrame(AOwner) {
    OnCreate = [this] {
        BtnRechercheUDP->SetImageRessource(u"SystemeRechercher");
        LabelRechercheUDP->SetVisible(false);
        BtnRechercheUDP->SetVisible(false);
        EditAdresseIP->OnClick = [this](TObject* S) { EditAdresseIPClick(S); };
        EditPortTCP->OnClick = [this](TObject* S) { EditPortTCPClick(S); };
        BtnRechercheUDP->OnClick = [this](TObject* S) { BtnRechercheUDPClick(S); };
        // A click on either edit first ends the input in progress elsewhere.
        for (TKtPanelEdit* e : {EditAdresseIP, EditPortTCP})
            e->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
                TSingletonGestionSaisies::SortirSiEnSaisie(false);
            };
    };
}

void TFrame_ConnexionServeurAvecDecouverte::ActiverRechercheUDP(int32_t AN, int32_t AMasqueProduits,
                                                                int32_t AMasqueGenres,
                                                                bool AAvecNomBase,
                                                                const String& ATitre,
                                                                const String& AConsigne) {
    FN = AN;
    FMasqueProduits = AMasqueProduits;
    FMasqueGenres = AMasqueGenres;
    FAvecNomBase = AAvecNomBase;
    FTitre = ATitre;
    FConsigne = AConsigne;
    LabelRechercheUDP->SetVisible(true);
    BtnRechercheUDP->SetVisible(true);
}

void TFrame_ConnexionServeurAvecDecouverte::AfficherServeur(const String& AAdresse, uint16_t APort,
                                                            bool AActif) {
    EditAdresseIP->SetCaption(AAdresse);
    FPortTcp = APort;
    EditPortTCP->SetCaption(APort ? UIntToStr(APort) : String());
    EditAdresseIP->SetEnabled(AActif);
    EditPortTCP->SetEnabled(AActif);
    BtnRechercheUDP->SetEnabled(AActif);
}

void TFrame_ConnexionServeurAvecDecouverte::Modifie() const {
    if (OnModification) OnModification();
}

void TFrame_ConnexionServeurAvecDecouverte::NotifierAdresse(const String& ATexte) {
    const String compact = SansBlancs(ATexte);
    if (compact.empty() || !OnChangementAdresse) return;
    TypeAdresseIp adresse;
    OnChangementAdresse(AdresseIp::TryChaineVersAdresseIp(compact, adresse) ? compact : ATexte);
}

void TFrame_ConnexionServeurAvecDecouverte::NotifierPort(uint16_t AAncien, uint16_t ANouveau) {
    if (ANouveau == AAncien || ANouveau == 0 || !OnChangementPort) return;
    OnChangementPort(AAncien, ANouveau);
}

void TFrame_ConnexionServeurAvecDecouverte::EditAdresseIPClick(TObject*) {
    if (!EditAdresseIP->Enabled()) return;
    String texte = EditAdresseIP->Caption();
    TypeToucheDeValidation touche = tvAucune;
    if (SaisieEnPlace::SaisirTexteSurFacade(EditAdresseIP, kLongueurAdresse, true, false,
                                            SaisieEnPlace::ValiderParEntreeOuTab, touche, texte,
                                            nullptr)) {
        texte = String(Trim(texte));
        EditAdresseIP->SetCaption(texte);
        NotifierAdresse(texte);
    }
    EditPortTCPClick(nullptr);
}

void TFrame_ConnexionServeurAvecDecouverte::EditPortTCPClick(TObject*) {
    if (!EditPortTCP->Enabled()) return;
    uint16_t port = FPortTcp;
    TRect r;
    EditPortTCP->GetRectEdition(r, 0);
    TypeToucheDeValidation touche = tvAucune;
    if (VclSaisiePort::SaisirPort(port, EditPortTCP, r, touche, false, false, true, true, {})) {
        const uint16_t ancien = FPortTcp;
        NotifierPort(ancien, port);
        FPortTcp = port;
        EditPortTCP->SetCaption(UIntToStr(port));
        if (OnPortSaisi) OnPortSaisi();
    }
    Modifie();
}

void TFrame_ConnexionServeurAvecDecouverte::BtnRechercheUDPClick(TObject*) {
    try {
        const Ref<IParametresRechercheUDP> reglages =
            TSingletonDictionnaireExtensions::Get<IParametresRechercheUDP>();
        const Ref<IInformationApplication> information =
            TSingletonDictionnaireExtensions::Get<IInformationApplication>(true);
        TypeParametresRechercheUDPClient parametres = reglages->GetParametres();
        const TypeCriteresRechercheUDP criteres{FN, uint32_t(FMasqueProduits),
                                                uint32_t(FMasqueGenres)};
        TypeAffichageServeurUDP serveur;
        const String* titre = FTitre.empty() ? nullptr : &FTitre;
        const String* consigne = FConsigne.empty() ? nullptr : &FConsigne;
        const TRechercheServeur& rechercher = RechercheServeur();
        const bool choisi =
            rechercher ? rechercher(parametres, reglages->GetParametresParDefaut(),
                                    information.Get(), FAvecNomBase, criteres,
                                    RS_Selectionner.Texte(), titre, consigne, serveur)
                       : RechercherServeurParUDP(parametres, reglages->GetParametresParDefaut(),
                                                 information.Get(), FAvecNomBase, criteres,
                                                 RS_Selectionner.Texte(), titre, consigne, serveur);
        if (choisi) {
            NotifierAdresse(serveur.Hote);
            NotifierPort(0, serveur.PortTCP);
        }
        reglages->SetPortUDP(parametres.PortUDP);
        reglages->SetAdresseMulticastIPv4(parametres.AdresseMulticastIPv4);
        reglages->SetAdresseMulticastIPv6(parametres.AdresseMulticastIPv6);
        Modifie();
    } catch (...) {
        // A search that fails leaves the server as it was.
    }
}

TFrame_ConnexionServeurAvecDecouverte::TRechercheServeur&
TFrame_ConnexionServeurAvecDecouverte::RechercheServeur() {
    static TRechercheServeur recherche;
    return recherche;
}
