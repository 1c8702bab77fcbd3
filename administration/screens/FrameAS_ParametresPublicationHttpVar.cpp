/*
 * Shows and edits the listening settings of an HTTP server: protocol, address, port, root and
 * public URL, along with the web address of each space. InitialiserFrame fetches the two managers
 * from the entity, prepares the controls, fills them through Actualiser and only then subscribes
 * to the entity's refreshes. A change follows one path: a handler compares or reads the new value,
 * asks for confirmation where a restart is involved, writes it to FGestionEcoute and ends with
 * TerminerChangement. The controls never hold the reference value; Parametres() does. Two
 * alternative panels, for one network card or several, share their handlers.
 */
#include "administration/screens/FrameAS_ParametresPublicationHttpVar.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/screens/VelContenuAdressesIP.h"
#include "administration/servers/EntiteAdministrable.h"
#include "administration/windowsadmin/ParamConfigAdminWindows.h"
#include "application/GestionSaisies.h"
#include "application/I_MessageSimple.h"
#include "application/Type_GenreEspace.h"
#include "communication/AdresseIp.h"
#include "communication/UtilitairesReseau.h"
#include "foundation/declarations/ServiceASAdminEcouteHttp.h"
#include "foundation/tracing/EventLogger.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/RessourcesFiches.h"
#include "windows/ProcessusExterne.h"

#include <algorithm>

// Lists IActualisable among the class's interfaces, which is where QueryInterface looks it up. The
// message table below ties KMessageSelectionNom to its handler; without that entry the message
// posted by OnEditTLabelEnter would reach nobody.
KT_DEFINIR_CLASSE(TFrameASParametresPublicationHttpVar, TKtSkinFrame, IActualisable)
KT_DEFINIR_CLASSE(TInstanciateurParametresPublicationHttpAS, TInstanciateurFrameAS)
KT_DEFINIR_MESSAGES(TFrameASParametresPublicationHttpVar,
                    KT_MESSAGE(KMessageSelectionNom, MessageSelectionNom))

KT_CHAINE_RESSOURCE(RS_TitreParametresPublication, u"Paramètres de publication");
// The %s receives one of the four "Pour modifier" texts below, which therefore have to read as the
// start of this sentence: "Pour modifier le port, le serveur http doit rédemarrer...".
KT_CHAINE_RESSOURCE(RS_ConfirmerRedemarrage,
                    u"%s, le serveur http doit rédemarrer et déconnecter tous les "
                    u"utilisateurs.\r\n\r\nConfirmez-vous cette modification ?");
KT_CHAINE_RESSOURCE(RS_PourModifierProtocole, u"Pour modifier le protocole");
KT_CHAINE_RESSOURCE(RS_PourModifierAdresse, u"Pour modifier l'adresse");
KT_CHAINE_RESSOURCE(RS_PourModifierPort, u"Pour modifier le port");
KT_CHAINE_RESSOURCE(RS_PourModifierRacine, u"Pour modifier la racine");
KT_CHAINE_RESSOURCE(RS_ReserverPrefixeUrl, u"Réserver le préfixe d'URL %s");
KT_CHAINE_RESSOURCE(RS_ConfigurationServeurHttp, u"Configuration du serveur HTTP");
KT_CHAINE_RESSOURCE(RS_AdresseNonOuvrable,
                    u"Seules les adresses http et https peuvent être ouvertes : %s");

namespace {

const Char* const KProduit = u"VELLARY.net";
const Char* const KFicheTestPagesNet = u"MFicheTestPagesNet";
const Char* const KFichePortPris = u"MFichePortPris";
// The characters the root's input filter lets through. Space, '?', '#', '%' and accented letters
// are absent, so a typed root needs no escaping when it is placed in a URL.
const Char* const KCaracteresRacine =
    u"_-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int32_t KCodeQuestion = 0xF128;
constexpr int32_t SW_SHOWNORMAL = 1;

KT_CHAINE_RESSOURCE(RS_ParametresMachineLocal, u"Paramètres de la machine en local");
KT_CHAINE_RESSOURCE(RS_UneSeuleCarte, u"Le poste abritant \"%s\" a une seule carte réseau");
KT_CHAINE_RESSOURCE(RS_PlusieursCartes, u"Le poste abritant \"%s\" a plusieurs cartes réseaux");
KT_CHAINE_RESSOURCE(RS_ChoixProtocole, u"Choix du protocole :");
KT_CHAINE_RESSOURCE(RS_AdresseIPDeuxPoints, u"Adresse IP :");
KT_CHAINE_RESSOURCE(RS_Nom, u"Nom :");
KT_CHAINE_RESSOURCE(RS_PortEcoute, u"Port d'écoute :");
KT_CHAINE_RESSOURCE(RS_Racine, u"Racine :");
KT_CHAINE_RESSOURCE(RS_EcouterSur, u"Ecouter sur");
KT_CHAINE_RESSOURCE(RS_ToutesLesAdresses, u"Toutes les adresses");
KT_CHAINE_RESSOURCE(RS_UniquementAdresse, u"Uniquement l'adresse");
KT_CHAINE_RESSOURCE(RS_TitrePrefixeUrl, u"Pour pouvoir publier la base, vous devez impérativement "
                                        u"réserver le préfixe de votre URL.");
KT_CHAINE_RESSOURCE(RS_SaisirAdressePublique,
                    u"Saisissez ici l'adresse publique qui permet l'accès aux Espaces web");
KT_CHAINE_RESSOURCE(RS_AdresseDesEspaces, u"Adresse des différents Espaces");
KT_CHAINE_RESSOURCE(RS_UrlPubliqueDe, u"URL publique de \"%s\"");
KT_CHAINE_RESSOURCE(RS_VersionMobile, u"Version mobile");
KT_CHAINE_RESSOURCE(RS_TestProduit, u"Test %s");
KT_CHAINE_RESSOURCE(RS_PasPossible, u"Pas Possible");
KT_CHAINE_RESSOURCE(RS_PageCommune, u"Page commune");
KT_CHAINE_RESSOURCE(RS_EspaceDirection, u"Espace Direction");
KT_CHAINE_RESSOURCE(RS_EspaceProfesseurs, u"Espace Professeurs");
KT_CHAINE_RESSOURCE(RS_EspaceVieScolaire, u"Espace Vie scolaire");
KT_CHAINE_RESSOURCE(RS_EspaceParents, u"Espace Parents");
KT_CHAINE_RESSOURCE(RS_EspaceEleves, u"Espace Élèves");
KT_CHAINE_RESSOURCE(RS_EspaceAccompagnants, u"Espace Accompagnants");
KT_CHAINE_RESSOURCE(RS_EspaceTuteur, u"Espace Tuteur");
KT_CHAINE_RESSOURCE(RS_EspaceMairie, u"Espace Mairie");
KT_CHAINE_RESSOURCE(RS_EspaceEntreprise, u"Espace Entreprise");
KT_CHAINE_RESSOURCE(RS_EspaceAcademie, u"Espace Académie");

// Any input in progress is left first; false when it could not be (it goes on).
bool QuitterSaisieEnCours() {
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
    return !TSingletonGestionSaisies::EstEnSaisie();
}

bool CommencePar(const String& ATexte, std::u16string_view APrefixe) {
    return plateforme::MajusculesAscii(ATexte).rfind(APrefixe, 0) == 0;
}

String SansBlancs(const String& ATexte) {
    String r;
    for (const Char c : ATexte)
        if (c != u' ' && c != u'\t') r += c;
    return r;
}

using plateforme::EnfantFiche;

// Panels made here are aligned to the top and stack on the frame, so their order of creation in
// the resource routine matters to the layout. The frame is passed both as the form being built and
// as the parent.
TKtSkinPanel* Panneau(TFrameASParametresPublicationHttpVar& F, const Char* ANom, int32_t AHauteur) {
    auto* p = plateforme::EnfantFiche<TKtSkinPanel>(F, &F, ANom, alTop);
    p->SetHeight(AHauteur);
    p->SetBevelOuter(bvNone);
    return p;
}

// The controls of one layout's protocol, name, port and root, from the top AHaut.
struct TypeLigneReglages {
    TKtLabel** ChoixProtocole;
    TKtRadioButton** Http;
    TKtRadioButton** Https;
    TKtLabel** LblNom;
    TKtEdit** Nom;
    TKtLabel** LblPort;
    TKtFlatBoutonImage** BtnPort;
    TKtPanelEdit** Port;
    TKtLabel** LblRacine;
    TKtPanelEdit** Racine;
};

// The panel shown with one network card.
void RessourceUneCarte(TFrameASParametresPublicationHttpVar& F) {
    F.Pnl1CR = Panneau(F, u"Pnl1CR", 150);
    TWinControl* p = F.Pnl1CR;
    F.Lbl1CRTitre = EnfantFiche<TKtLabel>(F, p, u"Lbl1CRTitre", 16, 4, 600, 16);
    // The name edit first: the window's first focus lands on it, not on a radio button
    // that would check itself (and change the protocol) as it gets the focus.
    F.Lbl1CRNom = EnfantFiche<TKtLabel>(F, p, u"Lbl1CRNom", 32, 90, 120, 16);
    F.Edt1CRNom = EnfantFiche<TKtEdit>(F, p, u"Edt1CRNom", 160, 87, 320, 22);
    F.Lbl1CRChoixProtocol = EnfantFiche<TKtLabel>(F, p, u"Lbl1CRChoixProtocol", 32, 32, 120, 16);
    F.rb1CRHTTP = EnfantFiche<TKtRadioButton>(F, p, u"rb1CRHTTP", 160, 30, 70, 20);
    F.rb1CRHTTPS = EnfantFiche<TKtRadioButton>(F, p, u"rb1CRHTTPS", 240, 30, 80, 20);
    F.Lbl1CRAdresseIP = EnfantFiche<TKtLabel>(F, p, u"Lbl1CRAdresseIP", 32, 60, 120, 16);
    F.Edt1CRAdresseIP = EnfantFiche<TKtPanelEdit>(F, p, u"Edt1CRAdresseIP", 160, 56, 220, 24);
    F.Lbl1CRPort = EnfantFiche<TKtLabel>(F, p, u"Lbl1CRPort", 32, 120, 100, 16);
    F.Btn1CRPort = EnfantFiche<TKtFlatBoutonImage>(F, p, u"Btn1CRPort", 132, 116, 22, 22);
    F.Edt1CRPort = EnfantFiche<TKtPanelEdit>(F, p, u"Edt1CRPort", 160, 116, 80, 24);
    F.Lbl1CRRacine = EnfantFiche<TKtLabel>(F, p, u"Lbl1CRRacine", 270, 120, 60, 16);
    F.Edt1CRRacine = EnfantFiche<TKtPanelEdit>(F, p, u"Edt1CRRacine", 330, 116, 220, 24);
}

// The panel shown with several network cards.
void RessourcePlusieursCartes(TFrameASParametresPublicationHttpVar& F) {
    F.PnlPCR = Panneau(F, u"PnlPCR", 210);
    TWinControl* p = F.PnlPCR;
    F.LblPCRTitre = EnfantFiche<TKtLabel>(F, p, u"LblPCRTitre", 16, 4, 600, 16);
    F.LblPCRNom = EnfantFiche<TKtLabel>(F, p, u"LblPCRNom", 32, 62, 120, 16);
    F.EdtPCRNom = EnfantFiche<TKtEdit>(F, p, u"EdtPCRNom", 160, 59, 320, 22);
    F.LblPCRChoixProtocol = EnfantFiche<TKtLabel>(F, p, u"LblPCRChoixProtocol", 32, 32, 120, 16);
    F.rbPCRHTTP = EnfantFiche<TKtRadioButton>(F, p, u"rbPCRHTTP", 160, 30, 70, 20);
    F.rbPCRHTTPS = EnfantFiche<TKtRadioButton>(F, p, u"rbPCRHTTPS", 240, 30, 80, 20);
    F.LblPCRPort = EnfantFiche<TKtLabel>(F, p, u"LblPCRPort", 32, 92, 100, 16);
    F.BtnPCRPort = EnfantFiche<TKtFlatBoutonImage>(F, p, u"BtnPCRPort", 132, 88, 22, 22);
    F.EdtPCRPort = EnfantFiche<TKtPanelEdit>(F, p, u"EdtPCRPort", 160, 88, 80, 24);
    F.LblPCRRacine = EnfantFiche<TKtLabel>(F, p, u"LblPCRRacine", 270, 92, 60, 16);
    F.EdtPCRRacine = EnfantFiche<TKtPanelEdit>(F, p, u"EdtPCRRacine", 330, 88, 220, 24);
    // An empty host 84 high: PreparerCartes places the address list inside it and takes the list's
    // minimum and maximum height from it.
    F.PnlPCRListe = EnfantFiche<TKtSkinPanel>(F, p, u"PnlPCRListe", 32, 122, 224, 84);
    F.PnlPCRListe->SetBevelOuter(bvNone);
    F.LblPCREcouterSur = EnfantFiche<TKtLabel>(F, p, u"LblPCREcouterSur", 280, 124, 120, 16);
    F.RBPCRToutesLesAdresses =
        EnfantFiche<TKtRadioButton>(F, p, u"RBPCRToutesLesAdresses", 290, 146, 180, 20);
    F.RBPCRUniquementAdresse =
        EnfantFiche<TKtRadioButton>(F, p, u"RBPCRUniquementAdresse", 290, 174, 160, 20);
    F.CBPCRUniquementAdresse =
        EnfantFiche<TKtComboBox>(F, p, u"CBPCRUniquementAdresse", 456, 172, 200, 24);
    // The address radios are a group of their own beside the protocol's.
    F.RBPCRToutesLesAdresses->SetGroupeIndex(1);
    F.RBPCRUniquementAdresse->SetGroupeIndex(1);
}

// The spaces' addresses, one row each.
void RessourceUrls(TFrameASParametresPublicationHttpVar& F) {
    F.PanelUrls = Panneau(F, u"PanelUrls", 270);
    TWinControl* p = F.PanelUrls;
    F.LabelTitreVersionMobile =
        EnfantFiche<TKtLabel>(F, p, u"LabelTitreVersionMobile", 500, 2, 260, 16);
    // Holds the addresses of the frame's pointer members, not the labels, which do not exist yet;
    // the loop stores each new label through them. A null Mobile means the row has no mobile
    // version, as for the company and academy rows.
    struct TypeRang {
        TKtLabel** Titre;
        const Char* NomTitre;
        TKtLabel** Url;
        const Char* NomUrl;
        TKtLabel** Mobile;
        const Char* NomMobile;
    };
    const TypeRang rangs[] = {
        {&F.LabelTitreCommune, u"LabelTitreCommune", &F.LabelURLCommune, u"LabelURLCommune",
         &F.LabelURLMobileCommune, u"LabelURLMobileCommune"},
        {&F.LabelTitreAdmin, u"LabelTitreAdmin", &F.LabelURLAdmin, u"LabelURLAdmin",
         &F.LabelURLAdminMobile, u"LabelURLAdminMobile"},
        {&F.LabelTitreProf, u"LabelTitreProf", &F.LabelURLProf, u"LabelURLProf",
         &F.LabelURLProfMobile, u"LabelURLProfMobile"},
        {&F.LabelTitreVS, u"LabelTitreVS", &F.LabelURLVS, u"LabelURLVS", &F.LabelURLVSMobile,
         u"LabelURLVSMobile"},
        {&F.LabelTitreParents, u"LabelTitreParents", &F.LabelURLParents, u"LabelURLParents",
         &F.LabelURLParentsMobile, u"LabelURLParentsMobile"},
        {&F.LabelTitreEleves, u"LabelTitreEleves", &F.LabelURLEleves, u"LabelURLEleves",
         &F.LabelURLElevesMobile, u"LabelURLElevesMobile"},
        {&F.LabelTitreAccompagnant, u"LabelTitreAccompagnant", &F.LabelURLAccompagnant,
         u"LabelURLAccompagnant", &F.LabelURLAccompagnantMobile, u"LabelURLAccompagnantMobile"},
        {&F.LabelTitreTuteur, u"LabelTitreTuteur", &F.LabelURLTuteur, u"LabelURLTuteur",
         &F.LabelURLTuteurMobile, u"LabelURLTuteurMobile"},
        {&F.LabelTitreMairie, u"LabelTitreMairie", &F.LabelURLMairie, u"LabelURLMairie",
         &F.LabelURLMobileMairie, u"LabelURLMobileMairie"},
        {&F.LabelTitreEntreprise, u"LabelTitreEntreprise", &F.LabelURLEntreprise,
         u"LabelURLEntreprise", nullptr, nullptr},
        {&F.LabelTitreAcademie, u"LabelTitreAcademie", &F.LabelURLAcademie, u"LabelURLAcademie",
         nullptr, nullptr},
    };
    // Rows start under the column heading and are 22 apart: the first is at 22, the second at 44
    // and the eleventh at 22 + 10 x 22 = 242. That last one ends at 258, inside the panel's 270; a
    // twelfth, ending at 280, would need a higher panel.
    int32_t haut = 22;
    for (const TypeRang& r : rangs) {
        *r.Titre = EnfantFiche<TKtLabel>(F, p, r.NomTitre, 32, haut, 160, 16);
        *r.Url = EnfantFiche<TKtLabel>(F, p, r.NomUrl, 196, haut, 296, 16);
        // Tested on the address of the member, which is null for rows without a mobile label, not
        // on the label it would point to.
        if (r.Mobile) *r.Mobile = EnfantFiche<TKtLabel>(F, p, r.NomMobile, 500, haut, 260, 16);
        haut += 22;
    }
}

// Its design at 96 dpi.
void RessourceFrameASParametresPublicationHttpVar(TFrameASParametresPublicationHttpVar& F) {
    // The height of 760 counts both card panels although one of them is shown; PreparerCartes
    // takes the hidden one off.
    OuvrirFiche(F, {.Size = TSize{780, 760}, .TabStop = true});
    F.PanelTitre = plateforme::EnfantFiche<TKtPanelTitre>(F, &F, u"PanelTitre", alTop);
    F.PanelTitre->SetHeight(30);

    TKtSkinPanel* config = Panneau(F, u"PanelConfig", 46);
    F.lblTtitleConfig = EnfantFiche<TKtLabel>(F, config, u"lblTtitleConfig", 16, 6, 400, 16);
    F.LabelErreurEcoute = EnfantFiche<TKtLabel>(F, config, u"LabelErreurEcoute", 16, 26, 740, 16);

    RessourceUneCarte(F);
    RessourcePlusieursCartes(F);

    F.PanelPrefixe = Panneau(F, u"PanelPrefixe", 70);
    TWinControl* p = F.PanelPrefixe;
    F.LabelTitrePrefixeURL = EnfantFiche<TKtLabel>(F, p, u"LabelTitrePrefixeURL", 16, 6, 740, 16);
    F.BtnReserverUrl = EnfantFiche<TKtButton>(F, p, u"BtnReserverUrl", 32, 30, 460, 28);
    F.ImageBouclier = EnfantFiche<TImage>(F, p, u"ImageBouclier", 498, 34, 20, 20);
    F.ImageBouclier->SetCenter(true);
    // Hidden at first because its bitmap is empty; AjouterDessinBouclierSurBoutonPrefixeURL shows
    // it once a picture is loaded and the user is not an administrator.
    F.ImageBouclier->SetVisible(false);

    F.PanelAdresses = Panneau(F, u"PanelAdresses", 88);
    p = F.PanelAdresses;
    F.LabelAdressePublique = EnfantFiche<TKtLabel>(F, p, u"LabelAdressePublique", 16, 6, 600, 16);
    F.LabelURLPublique = EnfantFiche<TKtLabel>(F, p, u"LabelURLPublique", 32, 32, 180, 16);
    F.EditURLServeurExterne =
        EnfantFiche<TKtPanelEdit>(F, p, u"EditURLServeurExterne", 212, 28, 440, 24);
    F.LabelAdressesEspaces = EnfantFiche<TKtLabel>(F, p, u"LabelAdressesEspaces", 16, 66, 400, 16);

    RessourceUrls(F);
}

} // namespace

// Ties the building routine to the class, so that the controls are made from it. The code after
// this point uses the controls without testing them for null.
KT_RESSOURCE_FICHE(TFrameASParametresPublicationHttpVar,
                   RessourceFrameASParametresPublicationHttpVar)

// --- the unit's routines ----------------------------------------------------------------------

namespace FrameAS_ParametresPublicationHttpVar {

String NormaliserUrlPublique(const String& ATexte) {
    String texte = ATexte;
    // Our address reading takes no blank at all: the address is read without them.
    TypeAdresseIp ip;
    if (AdresseIp::TryChaineVersAdresseIp(SansBlancs(texte), ip)) texte = SansBlancs(texte);
    if (!texte.empty() && !CommencePar(texte, u"HTTPS://") && !CommencePar(texte, u"HTTP://"))
        texte = u"http://" + texte;
    return texte;
}

String UrlPubliqueParDefaut(const TypeParametresEcouteHttp& AParametres) {
    String r = AParametres.Securise ? u"https://" : u"http://";
    r += AParametres.NomMachine;
    const uint16_t defaut = AParametres.Securise ? 443 : 80;
    if (AParametres.PortEcoute != defaut) r += u":" + IntToStr(AParametres.PortEcoute);
    r += u"/";
    String racine = AParametres.Racine;
    // The slash was already added above, so one leading slash is dropped from the root to avoid
    // "//". An empty root is tested first, since it has no first character to read.
    if (!racine.empty() && racine[0] == u'/') racine.erase(0, 1);
    return r + racine;
}

String CombinerUrlPage(const String& AUrl, const String& APage) {
    const size_t q = AUrl.find(u'?');
    String base = q == String::npos ? AUrl : AUrl.substr(0, q);
    const String requete = q == String::npos ? String() : AUrl.substr(q);
    String page = APage;
    if (!page.empty()) {
        // Makes sure exactly one slash is added at the join: it is supplied when the base lacks
        // it, and the page's own leading one is removed. An empty base thus gives a path such as
        // "/prof.html".
        if (base.empty() || base.back() != u'/') base += u'/';
        if (page[0] == u'/') page.erase(0, 1);
        base += page;
    }
    if (!requete.empty() && requete.size() > 1) {
        if (!base.empty() && base.back() == u'/') base.pop_back();
        base += requete;
    }
    return base;
}

bool EstUrlWebOuvrable(const String& AUrl) {
    size_t debut;
    if (CommencePar(AUrl, u"HTTPS://"))
        debut = 8;
    else if (CommencePar(AUrl, u"HTTP://"))
        debut = 7;
    else
        return false;
    if (AUrl.size() <= debut || AUrl[debut] == u'/') return false;
    // One blank, control character or DEL anywhere is enough to refuse the address.
    return std::none_of(AUrl.begin(), AUrl.end(), [](Char c) { return c <= u' ' || c == 0x7F; });
}

// One shared set of replaceable actions, created at the first call and kept for the whole run.
// Each caller tests the function it needs and uses the system's own action when it is not set, so
// replacing one affects every frame in the process.
TypeActionsExternes& ActionsExternes() {
    static TypeActionsExternes actions;
    return actions;
}

} // namespace FrameAS_ParametresPublicationHttpVar

namespace ecran = FrameAS_ParametresPublicationHttpVar;

// --- the frame --------------------------------------------------------------------------------

TFrameASParametresPublicationHttpVar::TFrameASParametresPublicationHttpVar(
    TComponent* AOwner, TEntiteAdministrable* AEntite)
    : TKtSkinFrame(AOwner), FEntite(AEntite) {}

// Also reached without BeforeDestruction, when the owner deletes its components.
TFrameASParametresPublicationHttpVar::~TFrameASParametresPublicationHttpVar() {
    Liberer();
}

void TFrameASParametresPublicationHttpVar::BeforeDestruction() {
    Liberer();
    TKtSkinFrame::BeforeDestruction();
}

// Can run twice, from BeforeDestruction and again from the destructor: FAbonne is reset and the
// pointers are nulled, so the second pass does nothing. The subscription goes first, so that no
// refresh reaches a frame whose list is already freed, and the list goes before the content it
// displays.
void TFrameASParametresPublicationHttpVar::Liberer() {
    if (FAbonne && FEntite) FEntite->DesabonnerActualisation(this, false);
    FAbonne = false;
    // The list lets its provider go as it is freed.
    if (FListeAdresses) FreeAndNil(FListeAdresses);
    if (FContenuAdresses) FreeAndNil(FContenuAdresses);
}

// Looks the identifier up in the class's interface table and converts this frame to the entry
// found. An unknown identifier leaves a null in AObj along with E_NOINTERFACE.
HRESULT TFrameASParametresPublicationHttpVar::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

// Returns a reference, so nothing is copied and a caller sees the manager's values. Without a
// manager it refers to an empty record that is static, because a reference to a local one would be
// dead on return.
const TypeParametresEcouteHttp& TFrameASParametresPublicationHttpVar::Parametres() const {
    static const TypeParametresEcouteHttp vide{};
    return FGestionEcoute ? FGestionEcoute->Parametres() : vide;
}

// False until PreparerCartes has created the content, and for zero or one address. The limit of
// two is the same as the one that chooses the panel and fills the combo box.
bool TFrameASParametresPublicationHttpVar::PlusieursCartes() const {
    return FContenuAdresses && FContenuAdresses->Adresses().size() >= 2;
}

// Gathers the clickable address labels, the hidden rows included, so that style, click handler and
// enabled state are applied in one loop. Valid only after the resource has created the labels; a
// label left out would keep its plain look and not react to clicks.
std::vector<TKtLabel*> TFrameASParametresPublicationHttpVar::LabelsUrl() const {
    return {
        LabelURLCommune,      LabelURLMobileCommune,      LabelURLAdmin,      LabelURLAdminMobile,
        LabelURLProf,         LabelURLProfMobile,         LabelURLVS,         LabelURLVSMobile,
        LabelURLParents,      LabelURLParentsMobile,      LabelURLEleves,     LabelURLElevesMobile,
        LabelURLAccompagnant, LabelURLAccompagnantMobile, LabelURLTuteur,     LabelURLTuteurMobile,
        LabelURLMairie,       LabelURLMobileMairie,       LabelURLEntreprise, LabelURLAcademie};
}

// The order matters. The managers are fetched first because PreparerCartes reads the address list
// from one of them; the cards come before Actualiser, which tests which panel is visible and fills
// the list. Subscribing comes last, so no refresh can arrive while the controls are half prepared.
// Without an entity the frame still opens, on empty settings.
void TFrameASParametresPublicationHttpVar::InitialiserFrame() {
    TKtSkinFrame::InitialiserFrame();
    if (FEntite) {
        FGestionEcoute = FEntite->GetObjet<TGestionASAdminEcouteHttp>();
        FGestionPublication = FEntite->GetObjet<TGestionASPublicationDataServeurHttp>();
    }

    MasquerRangsCaches();
    PoserTextes();
    BrancherEvenements();
    PreparerCartes();
    Actualiser();
    PreparerBoutonsAide();
    if (FEntite) {
        FEntite->AbonnerActualisation(this, false);
        FAbonne = true;
    }
}

void TFrameASParametresPublicationHttpVar::MasquerRangsCaches() {
    // The tutor's and the town hall's rows are never shown.
    for (TControl* c :
         {static_cast<TControl*>(LabelTitreTuteur), static_cast<TControl*>(LabelURLTuteur),
          static_cast<TControl*>(LabelURLTuteurMobile), static_cast<TControl*>(LabelTitreMairie),
          static_cast<TControl*>(LabelURLMairie), static_cast<TControl*>(LabelURLMobileMairie)})
        c->SetVisible(false);
    // The rows below them move up.
    const int32_t pas = LabelTitreEntreprise->Top() - LabelTitreMairie->Top();
    for (TControl* c :
         {static_cast<TControl*>(LabelTitreEntreprise), static_cast<TControl*>(LabelURLEntreprise),
          static_cast<TControl*>(LabelTitreAcademie), static_cast<TControl*>(LabelURLAcademie)})
        c->SetTop(c->Top() - pas);
    PanelUrls->SetHeight(PanelUrls->Height() - pas);
}

// Sets the texts and looks that do not depend on the settings, so once is enough; values read from
// the server are set by Actualiser.
void TFrameASParametresPublicationHttpVar::PoserTextes() {
    PanelTitre->SetCaption(RS_TitreParametresPublication.Texte());
    PanelTitre->SetIdentifiantAide(KFicheTestPagesNet);
    PanelTitre->SetBoutonAide(true);
    lblTtitleConfig->SetCaption(RS_ParametresMachineLocal.Texte());
    Lbl1CRTitre->SetCaption(Format(RS_UneSeuleCarte.Texte(), {KProduit}));
    LblPCRTitre->SetCaption(Format(RS_PlusieursCartes.Texte(), {KProduit}));
    for (TKtLabel* l : {Lbl1CRChoixProtocol, LblPCRChoixProtocol})
        l->SetCaption(RS_ChoixProtocole.Texte());
    for (TKtRadioButton* r : {rb1CRHTTP, rb1CRHTTPS, rbPCRHTTP, rbPCRHTTPS, RBPCRToutesLesAdresses,
                              RBPCRUniquementAdresse})
        r->SetAutoSize(true);
    for (TKtRadioButton* r : {rb1CRHTTP, rbPCRHTTP})
        r->SetCaption(u"HTTP");
    for (TKtRadioButton* r : {rb1CRHTTPS, rbPCRHTTPS})
        r->SetCaption(u"HTTPS");
    Lbl1CRAdresseIP->SetCaption(RS_AdresseIPDeuxPoints.Texte());
    for (TKtLabel* l : {Lbl1CRNom, LblPCRNom})
        l->SetCaption(RS_Nom.Texte());
    for (TKtLabel* l : {Lbl1CRPort, LblPCRPort})
        l->SetCaption(RS_PortEcoute.Texte());
    for (TKtLabel* l : {Lbl1CRRacine, LblPCRRacine})
        l->SetCaption(RS_Racine.Texte());
    LblPCREcouterSur->SetCaption(RS_EcouterSur.Texte());
    RBPCRToutesLesAdresses->SetCaption(RS_ToutesLesAdresses.Texte());
    RBPCRUniquementAdresse->SetCaption(RS_UniquementAdresse.Texte());
    CBPCRUniquementAdresse->SetStyle(csDropDownList);
    LabelTitrePrefixeURL->SetCaption(RS_TitrePrefixeUrl.Texte());
    LabelAdressePublique->SetCaption(RS_SaisirAdressePublique.Texte());
    LabelAdressesEspaces->SetCaption(RS_AdresseDesEspaces.Texte());
    LabelURLPublique->SetCaption(Format(RS_UrlPubliqueDe.Texte(), {KProduit}));
    LabelURLPublique->SetAutoSize(true);
    LabelTitreVersionMobile->SetCaption(RS_VersionMobile.Texte());
    LabelTitreCommune->SetCaption(RS_PageCommune.Texte());
    LabelTitreAdmin->SetCaption(RS_EspaceDirection.Texte());
    LabelTitreProf->SetCaption(RS_EspaceProfesseurs.Texte());
    LabelTitreVS->SetCaption(RS_EspaceVieScolaire.Texte());
    LabelTitreParents->SetCaption(RS_EspaceParents.Texte());
    LabelTitreEleves->SetCaption(RS_EspaceEleves.Texte());
    LabelTitreAccompagnant->SetCaption(RS_EspaceAccompagnants.Texte());
    LabelTitreTuteur->SetCaption(RS_EspaceTuteur.Texte());
    LabelTitreMairie->SetCaption(RS_EspaceMairie.Texte());
    LabelTitreEntreprise->SetCaption(RS_EspaceEntreprise.Texte());
    LabelTitreAcademie->SetCaption(RS_EspaceAcademie.Texte());
    // The bold style is added to the styles already present instead of replacing them.
    for (TKtLabel* l : {lblTtitleConfig, LabelAdressePublique, LabelAdressesEspaces})
        l->Font()->SetStyle(l->Font()->Style() + TFontStyles{fsBold});
    LabelErreurEcoute->Font()->SetColor(clRed);
    // Placed from the label's measured width, so this must follow both its caption and its
    // auto-size above. With a left of 32 and a width of 150, the edit starts at 32 + 150 + 1 =
    // 183.
    EditURLServeurExterne->SetLeft(LabelURLPublique->Left() + LabelURLPublique->Width() + 1);
    for (TKtLabel* l : LabelsUrl()) {
        l->SetLblStyle(lHyperText);
        l->SetCursor(crHandPoint);
        // One handler serves all these labels and reads the address from the sender's caption, so
        // no label needs an address stored beside it.
        l->OnClick = [this](TObject* S) { LabelURLClick(S); };
    }
}

// The matching controls of the two card panels get the same handlers, which tell them apart by the
// sender when they need to. A control added to one panel should be added to its pair here too.
void TFrameASParametresPublicationHttpVar::BrancherEvenements() {
    for (TKtRadioButton* r : {rb1CRHTTP, rbPCRHTTP})
        r->OnClick = [this](TObject* S) { rbHttpClick(S); };
    for (TKtRadioButton* r : {rb1CRHTTPS, rbPCRHTTPS})
        r->OnClick = [this](TObject* S) { rbHttpsClick(S); };
    for (TKtRadioButton* r : {RBPCRToutesLesAdresses, RBPCRUniquementAdresse})
        r->OnClick = [this](TObject* S) { RadioBoutonAdresseServeurClick(S); };
    CBPCRUniquementAdresse->OnSelect = [this](TObject* S) { CBPCRUniquementAdresseClick(S); };
    for (TKtPanelEdit* e : {Edt1CRPort, EdtPCRPort})
        e->OnClick = [this](TObject* S) { Edt1CRPortClick(S); };
    for (TKtFlatBoutonImage* b : {Btn1CRPort, BtnPCRPort})
        b->OnClick = [this](TObject* S) { Btn1CRPortClick(S); };
    for (TKtPanelEdit* e : {Edt1CRRacine, EdtPCRRacine})
        e->OnClick = [this](TObject* S) { Edt1CRRacineClick(S); };
    EditURLServeurExterne->OnClick = [this](TObject* S) { EditURLServeurExterneClick(S); };
    BtnReserverUrl->OnClick = [this](TObject* S) { BtnReserverUrlClick(S); };
    for (TKtEdit* e : {Edt1CRNom, EdtPCRNom})
        e->OnEnter = [this](TObject* S) { OnEditTLabelEnter(S); };
}

// One card or several.
void TFrameASParametresPublicationHttpVar::PreparerCartes() {
    const std::vector<String> adresses =
        FGestionEcoute ? FGestionEcoute->Parametres().ListeAdressesEcoutes : std::vector<String>{};
    const bool plusieurs = adresses.size() >= 2;
    Pnl1CR->SetVisible(!plusieurs);
    PnlPCR->SetVisible(plusieurs);
    // Takes off the height of the panel just hidden. From the design height of 760, one card
    // leaves 760 - 210 = 550 and several leave 760 - 150 = 610.
    SetHeight(Height() - (plusieurs ? Pnl1CR->Height() : PnlPCR->Height()));

    FContenuAdresses = Creer<TContenuAffAdresseIP>(adresses);
    FListeAdresses = Creer<TListeSelec>(this, nullptr);
    FListeAdresses->DefinirColonnes({0}, {200}, {}, {RS_ColonneAdresseIP.Texte()});
    FListeAdresses->DefinirColonnesEditables({0}, {0});
    FListeAdresses->SetNombreLignesTitre(1);
    FListeAdresses->Placer(PnlPCRListe, 0, 0);
    FListeAdresses->SetAlign(alClient);
    // The same value as minimum and maximum pins the list to its host, however many addresses it
    // holds.
    FListeAdresses->SetHauteurMin(PnlPCRListe->Height());
    FListeAdresses->SetHauteurMax(PnlPCRListe->Height());
    // Disabled until ActualiserListeAdresses gives it its content and enables it when there are
    // several cards.
    FListeAdresses->SetEnabled(false);
}

// The help buttons open a help sheet, so they are shown only if a provider of sheets is found. The
// glyph and hint are set in that case alone, since the hint's title comes from the provider.
void TFrameASParametresPublicationHttpVar::PreparerBoutonsAide() {
    Ref<IMonsieurFiche> fiches;
    const bool avecFiches = KtForm::TrouverMonsieurFiche(fiches);
    for (TKtFlatBoutonImage* b : {Btn1CRPort, BtnPCRPort})
        b->SetVisible(avecFiches);
    if (avecFiches) {
        for (TKtFlatBoutonImage* b : {Btn1CRPort, BtnPCRPort}) {
            b->SetGlyphe(KCodeQuestion, clDefault);
            b->SetHint(KtForm::TitreFicheOuVide(fiches.Get(), KFichePortPris));
            b->SetShowHint(true);
        }
    }
}

// Redraws the whole screen from the managers, both at the start and on the entity's refreshes. It
// must not write any setting, or each refresh could cause another. A missing publication manager
// counts as not published.
void TFrameASParametresPublicationHttpVar::Actualiser() {
    AfficherParametres();
    ActiverUrlsEspaces(FGestionPublication && FGestionPublication->Infos().Publie);
    ActualiserListeAdresses();
}

void TFrameASParametresPublicationHttpVar::AfficherParametres() {
    const TypeParametresEcouteHttp& p = Parametres();
    AfficherUrlsEspaces(FGestionEcoute ? FGestionEcoute->GetUrlPubliqueServeur() : String());
    // The checks are set without raising their events: the click handlers change the server's
    // protocol and may ask to restart it, which merely displaying the settings must not do.
    rb1CRHTTPS->SetCheckedSansEvenement(p.Securise);
    rbPCRHTTPS->SetCheckedSansEvenement(p.Securise);
    rb1CRHTTP->SetCheckedSansEvenement(!p.Securise);
    rbPCRHTTP->SetCheckedSansEvenement(!p.Securise);
    // An empty list has no first element to read, so the field then keeps its previous caption.
    if (!p.ListeAdressesEcoutes.empty()) Edt1CRAdresseIP->SetCaption(p.ListeAdressesEcoutes[0]);
    const String port = IntToStr(p.PortEcoute);
    for (TKtPanelEdit* e : {Edt1CRPort, EdtPCRPort})
        e->SetCaption(port);
    for (TKtEdit* e : {Edt1CRNom, EdtPCRNom})
        e->SetText(p.NomMachine);
    for (TKtPanelEdit* e : {Edt1CRRacine, EdtPCRRacine})
        e->SetCaption(p.Racine);
    EditURLServeurExterne->SetCaption(p.UrlPubliqueSaisie);
    if (PnlPCR->Visible()) {
        // The combo box is filled before the radio buttons are set, because filling it can check
        // "all addresses" itself; the three lines after it then settle the state from the
        // settings.
        RemplirComboBoxURLServeurInterne(p.AdresseEcoute);
        // An empty listening address stands for all addresses, here and in
        // RadioBoutonAdresseServeurClick; the combo box is usable only when a single one is
        // chosen.
        const bool toutes = p.AdresseEcoute.empty();
        RBPCRToutesLesAdresses->SetCheckedSansEvenement(toutes);
        RBPCRUniquementAdresse->SetCheckedSansEvenement(!toutes);
        CBPCRUniquementAdresse->SetEnabled(!toutes);
    }
    // Only the checked button of a group takes the tab, so that the first focus of the
    // screen does not land on (and check) another one.
    for (TKtRadioButton* r : {rb1CRHTTP, rb1CRHTTPS, rbPCRHTTP, rbPCRHTTPS, RBPCRToutesLesAdresses,
                              RBPCRUniquementAdresse})
        r->SetTabStop(r->Checked());
}

void TFrameASParametresPublicationHttpVar::RemplirComboBoxURLServeurInterne(
    const String& AAdresse) {
    // Raises FRemplissageCombo for as long as the filling lasts and lowers it on every way out, an
    // exception included. Were it left raised, CBPCRUniquementAdresseClick would ignore the user's
    // later choices.
    struct TGarde {
        bool& Drapeau;
        explicit TGarde(bool& ADrapeau) : Drapeau(ADrapeau) { Drapeau = true; }
        ~TGarde() { Drapeau = false; }
    } garde(FRemplissageCombo);
    CBPCRUniquementAdresse->Clear();
    const std::vector<String>& adresses = Parametres().ListeAdressesEcoutes;
    if (adresses.size() >= 2) {
        for (const String& a : adresses)
            CBPCRUniquementAdresse->Items()->Add(a);
        CBPCRUniquementAdresse->SetItemIndex(0);
        const int32_t i = CBPCRUniquementAdresse->Items()->IndexOf(AAdresse);
        if (i >= 0) CBPCRUniquementAdresse->SetItemIndex(i);
    }
    if (CBPCRUniquementAdresse->Items()->Count() <= 1)
        RBPCRToutesLesAdresses->SetCheckedSansEvenement(true);
}

// Puts AUrl, completed with each space's page, in the rows of the spaces that exist. Where a row
// serves two kinds and both are in the list, the second is what remains: with Espace_Parent and
// Espace_PrimParent present, the parents' row shows the latter's page.
void TFrameASParametresPublicationHttpVar::AfficherUrlsEspaces(const String& AUrl) {
    const TypeListeEspaces espaces = TTypeGenreEspace::GetListeEspaces(true, true, true);
    const auto page = [&](TypeGenreEspace AGenre) {
        return ecran::CombinerUrlPage(AUrl, TTypeGenreEspace::GetUrl(AGenre));
    };
    // A row's kinds in order, a later one overwriting; AVider: the row is emptied first.
    const auto rang =
        [&](TKtLabel* AUrl, TKtLabel* AMobile,
            std::initializer_list<std::pair<TypeGenreEspace, TypeGenreEspace>> AGenres,
            bool AVider) {
            if (AVider) {
                AUrl->SetCaption(String());
                if (AMobile) AMobile->SetCaption(String());
            }
            for (const auto& [genre, mobile] : AGenres) {
                if (!espaces.Contient(genre)) continue;
                AUrl->SetCaption(page(genre));
                if (AMobile) AMobile->SetCaption(page(mobile));
            }
        };
    if (espaces.Contient(Espace_Commun)) {
        // The common page is the server's public address itself, shown without passing through
        // CombinerUrlPage; only its mobile version has a page to add.
        LabelURLCommune->SetCaption(AUrl);
        LabelURLMobileCommune->SetCaption(page(Mobile_Commun));
    }
    rang(LabelURLAdmin, LabelURLAdminMobile,
         {{Espace_Administrateur, Mobile_Administrateur},
          {Espace_PrimDirection, Mobile_PrimDirection}},
         false);
    rang(LabelURLProf, LabelURLProfMobile,
         {{Espace_Professeur, Mobile_Professeur}, {Espace_PrimProfesseur, Mobile_PrimProfesseur}},
         false);
    rang(LabelURLVS, LabelURLVSMobile, {{Espace_Etablissement, Mobile_Etablissement}}, true);
    rang(LabelURLParents, LabelURLParentsMobile,
         {{Espace_Parent, Mobile_Parent}, {Espace_PrimParent, Mobile_PrimParent}}, false);
    rang(LabelURLEleves, LabelURLElevesMobile, {{Espace_Eleve, Mobile_Eleve}}, true);
    rang(LabelURLAccompagnant, LabelURLAccompagnantMobile,
         {{Espace_Accompagnant, Mobile_Accompagnant},
          {Espace_PrimAccompagnant, Mobile_PrimAccompagnant}},
         false);
    rang(LabelURLTuteur, LabelURLTuteurMobile,
         {{Espace_Tuteur, Mobile_Tuteur}, {Espace_PrimPeriscolaire, Mobile_PrimPeriscolaire}},
         false);
    rang(LabelURLMairie, LabelURLMobileMairie, {{Espace_PrimMairie, Mobile_PrimMairie}}, false);
    // These rows have no mobile label, so the second kind of the pair is never read and simply
    // repeats the first.
    rang(LabelURLEntreprise, nullptr, {{Espace_Entreprise, Espace_Entreprise}}, true);
    rang(LabelURLAcademie, nullptr, {{Espace_Academie, Espace_Academie}}, true);
}

// APublie governs the address labels, which lead somewhere only while the server publishes. The
// other settings stay available in either case.
void TFrameASParametresPublicationHttpVar::ActiverUrlsEspaces(bool APublie) {
    Edt1CRAdresseIP->SetEnabled(false);
    // The machine name is displayed, not edited, so both edits are turned into labels. The test
    // avoids converting them again on each refresh.
    for (TKtEdit* e : {Edt1CRNom, EdtPCRNom})
        if (!e->AfficheCommeLibelle()) e->AfficherCommeLibelle();
    for (TKtLabel* l : LabelsUrl())
        l->SetEnabled(APublie);
    const String erreur = FGestionEcoute ? FGestionEcoute->ErreurDemarrageEcoute() : String();
    LabelErreurEcoute->SetCaption(erreur);
    // An empty error, which is also what a missing manager gives, hides the red line.
    LabelErreurEcoute->SetVisible(!erreur.empty());
    majBtnReserverURL();
}

void TFrameASParametresPublicationHttpVar::ActualiserListeAdresses() {
    // Guards against a call made before PreparerCartes or after Liberer, when there is no list.
    if (!FListeAdresses) return;
    FListeAdresses->SetEnabled(PlusieursCartes());
    FListeAdresses->AffecterContenu(FContenuAdresses, {});
}

String TFrameASParametresPublicationHttpVar::UrlPubliqueParDefaut() {
    return ecran::UrlPubliqueParDefaut(Parametres());
}

// Returns true straight away when nothing is published, since no user would be disconnected;
// otherwise only an explicit yes counts. Callers ask before they write to FGestionEcoute, so a
// refusal leaves the settings unchanged.
bool TFrameASParametresPublicationHttpVar::ConfirmerRedemarrage(const String& AAction) {
    if (!FGestionPublication || !FGestionPublication->Infos().Publie) return true;
    return I_MessageSimple::AfficherMessageSimple(
               true, Format(RS_ConfirmerRedemarrage.Texte(), {AAction}), String(), tmsConfirmation,
               bmsOui | bmsNon, nullptr, false, true, 1, 0) == mrYes;
}

// Shared by the button's caption and the reservation dialog, so the prefix the user reads is the
// one handed to the dialog. It is rebuilt from the current settings at each call.
String TFrameASParametresPublicationHttpVar::PrefixeUrl() {
    const TypeParametresEcouteHttp& p = Parametres();
    return ConstruirePrefixeUrl(p.Securise, p.AdresseEcoute, p.PortEcoute, p.Racine);
}

// To be called after a change of protocol, address, port or root, as the prefix is made of these
// four; the caption would otherwise name the old one.
void TFrameASParametresPublicationHttpVar::majBtnReserverURL() {
    BtnReserverUrl->SetCaption(u" " + Format(RS_ReserverPrefixeUrl.Texte(), {PrefixeUrl()}));
    AjouterDessinBouclierSurBoutonPrefixeURL();
}

// Shows the shield beside the reservation button for a user who is not an administrator, the usual
// Windows sign that elevation will be requested.
void TFrameASParametresPublicationHttpVar::AjouterDessinBouclierSurBoutonPrefixeURL() {
    const auto& test = ecran::ActionsExternes().EstAdministrateur;
    bool administrateur;
    try {
        administrateur = test ? test() : EstMembreGroupeAdministrateurs();
    } catch (const Exception&) {
        // If the test fails, the user is taken for a non-administrator: a needless shield misleads
        // less than a missing one.
        administrateur = false;
    }
    if (administrateur) {
        ImageBouclier->SetVisible(false);
        return;
    }
    // The picture is loaded once and reused by later refreshes. It is read into a local bitmap and
    // copied over with Assign, as the local one ends with this block. If loading fails the method
    // stops here and does not show an empty image.
    if (ImageBouclier->Picture()->Bitmap()->Empty()) {
        TBitmap bouclier;
        const auto& charger = ecran::ActionsExternes().ChargerBouclier;
        if (!(charger ? charger(bouclier) : ChargerIconeBouclier(bouclier))) return;
        ImageBouclier->Picture()->Bitmap()->Assign(&bouclier);
    }
    ImageBouclier->SetVisible(true);
}

// Common end of the handlers that changed a setting: it has the entity refresh its subscribers.
// AAvecPrefixe is false for the public URL, which plays no part in the reserved prefix.
void TFrameASParametresPublicationHttpVar::TerminerChangement(bool AAvecPrefixe) {
    if (FEntite) FEntite->ForcerActualisation(true, 0, 0);
    if (AAvecPrefixe) majBtnReserverURL();
}

// --- the handlers -----------------------------------------------------------------------------

void TFrameASParametresPublicationHttpVar::ChangerSecurise(bool ASecurise) {
    // A radio button that checks itself as it gets the focus changes nothing.
    if (ASecurise == Parametres().Securise) return;
    // Asked after the comparison above, so a click on the protocol already in use raises no
    // question.
    if (!ConfirmerRedemarrage(RS_PourModifierProtocole.Texte())) return;
    FGestionEcoute->SetSecurise(ASecurise);
    TerminerChangement(true);
}

void TFrameASParametresPublicationHttpVar::rbHttpClick(TObject*) {
    ChangerSecurise(false);
}

void TFrameASParametresPublicationHttpVar::rbHttpsClick(TObject*) {
    ChangerSecurise(true);
}

// Serves both radio buttons, so it reads the state of one instead of looking at the sender.
// Choosing "all" leaves adresse empty, and the comparison with the stored address then tells
// whether anything changed.
void TFrameASParametresPublicationHttpVar::RadioBoutonAdresseServeurClick(TObject*) {
    const bool uniquement = RBPCRUniquementAdresse->Checked();
    CBPCRUniquementAdresse->SetEnabled(uniquement);
    // CanFocus is tested first because giving the focus to a control that cannot take it raises an
    // exception in the VCL.
    if (uniquement && CBPCRUniquementAdresse->CanFocus()) CBPCRUniquementAdresse->SetFocus();
    try {
        String adresse;
        const int32_t i = CBPCRUniquementAdresse->ItemIndex();
        if (uniquement && i >= 0) adresse = CBPCRUniquementAdresse->Items()->Strings(i);
        if (adresse == Parametres().AdresseEcoute) return;
        if (!ConfirmerRedemarrage(RS_PourModifierAdresse.Texte())) return;
        FGestionEcoute->SetAdresseEcoute(adresse);
        TerminerChangement(true);
    } catch (...) {
        I_MessageSimple::MessageInformation(Format(RS_TestProduit.Texte(), {KProduit}),
                                            RS_PasPossible.Texte());
        RBPCRUniquementAdresse->SetCheckedSansEvenement(true);
    }
}

void TFrameASParametresPublicationHttpVar::CBPCRUniquementAdresseClick(TObject*) {
    // Ignores selections made by the code while the combo box is being filled, and those made
    // while "all addresses" is chosen, as they would write an address nobody picked.
    if (FRemplissageCombo || !RBPCRUniquementAdresse->Checked()) return;
    const int32_t i = CBPCRUniquementAdresse->ItemIndex();
    if (i < 0) return;
    FGestionEcoute->SetAdresseEcoute(CBPCRUniquementAdresse->Items()->Strings(i));
    TerminerChangement(true);
}

// Shared by the port edits of both panels; the sender tells over which one the input opens. The
// input works on a local copy of the port, so abandoning it changes nothing.
void TFrameASParametresPublicationHttpVar::Edt1CRPortClick(TObject* ASender) {
    auto* edit = dynamic_cast<TKtPanelEdit*>(ASender);
    if (!edit || !QuitterSaisieEnCours()) return;
    int32_t port = static_cast<int32_t>(Parametres().PortEcoute);
    TypeToucheDeValidation touche = tvAucune;
    if (!SaisieEnPlace::SaisirEntierSurFacade(edit, false, 0, 65535, true, true,
                                              SaisieEnPlace::ValiderParEntree, touche, port, false,
                                              String()))
        return;
    // A port the server cannot listen on is refused (raised) before the question is asked
    // and before the edit shows it.
    const String texte = IntToStr(port);
    // Converted before the confirmation for the reason given above; the converted value, not the
    // typed one, is what the manager receives.
    const uint16_t nouveau = UtilitairesReseau::ChaineVersPort(texte);
    if (!ConfirmerRedemarrage(RS_PourModifierPort.Texte())) return;
    edit->SetCaption(texte);
    FGestionEcoute->SetPortEcoute(nouveau);
    TerminerChangement(true);
}

void TFrameASParametresPublicationHttpVar::Btn1CRPortClick(TObject*) {
    Ref<IMonsieurFiche> fiches;
    if (KtForm::TrouverMonsieurFiche(fiches)) fiches->AfficherFiche(KFichePortPris);
}

void TFrameASParametresPublicationHttpVar::Edt1CRRacineClick(TObject* ASender) {
    auto* edit = dynamic_cast<TKtPanelEdit*>(ASender);
    if (!edit || !QuitterSaisieEnCours()) return;
    String racine = Parametres().Racine;
    TypeToucheDeValidation touche = tvAucune;
    // Runs on each key typed. Code 8 is the backspace and has to pass, or the user could not
    // delete; a key outside KCaracteresRacine is set to 0, which cancels it.
    const TypeProcKeyOverride filtre = [](Char& AKey) {
        if (AKey == 8) return;
        if (std::u16string_view(KCaracteresRacine).find(AKey) == std::u16string_view::npos)
            AKey = 0;
    };
    if (!SaisieEnPlace::SaisirTexteSurFacade(
            edit, 255, true, false, SaisieEnPlace::ValiderParEntree, touche, racine, filtre))
        return;
    if (!ConfirmerRedemarrage(RS_PourModifierRacine.Texte())) return;
    FGestionEcoute->SetRacine(racine);
    TerminerChangement(true);
}

// No restart is asked for here, unlike the port or the root: the public URL describes how the
// server is reached from outside and does not alter what it listens on.
void TFrameASParametresPublicationHttpVar::EditURLServeurExterneClick(TObject*) {
    if (!QuitterSaisieEnCours()) return;
    String texte = Parametres().UrlPubliqueSaisie;
    TypeToucheDeValidation touche = tvAucune;
    if (!SaisieEnPlace::SaisirTexteSurFacade(EditURLServeurExterne, 255, true, false,
                                             SaisieEnPlace::ValiderParEntree, touche, texte,
                                             nullptr))
        return;
    texte = ecran::NormaliserUrlPublique(texte);
    EditURLServeurExterne->SetCaption(texte == UrlPubliqueParDefaut() ? String() : texte);
    FGestionEcoute->SetUrlPubliqueSaisie(texte);
    TerminerChangement(false);
}

void TFrameASParametresPublicationHttpVar::BtnReserverUrlClick(TObject*) {
    const TypeParametresEcouteHttp& p = Parametres();
    TypeParamConfigAdminWindows params;
    params.Titre = RS_ConfigurationServeurHttp.Texte();
    // GetKeyState is negative while a key is held down, so holding Ctrl selects this display for a
    // server without security too.
    if (p.Securise || GetKeyState(VK_CONTROL) < 0) params.Affichages = BitAffichage(cawServeurHttp);
    params.UrlAReserver = PrefixeUrl();
    params.FiltreReservations = u"/" + p.Racine + u"/";
    params.HotePourLiaisonSni = FGestionEcoute ? FGestionEcoute->GetNomServeurPublic() : String();
    // The cast gives null if the frame's parent form is not a TForm, so the dialog can be opened
    // with no owner form.
    FicheConfigAdminWindowsSkinnee::OuvrirConfigAdminWindows(
        dynamic_cast<TForm*>(GetParentForm(this)), params, nullptr);
}

void TFrameASParametresPublicationHttpVar::LabelURLClick(TObject* ASender) {
    auto* label = dynamic_cast<TKtLabel*>(ASender);
    if (!label) return;
    const String url = label->Caption();
    // A row that received no address has an empty caption, and a click on it does nothing, without
    // a message.
    if (url.empty()) return;
    // The text comes from the server: only a web address goes to the desktop's opener.
    if (!ecran::EstUrlWebOuvrable(url)) {
        I_MessageSimple::MessageSansTitre(Format(RS_AdresseNonOuvrable.Texte(), {url}));
        return;
    }
    // The replacement action is looked up after the check on the address, so it is given only
    // addresses that passed it.
    const auto& ouvrir = ecran::ActionsExternes().OuvrirUrl;
    if (ouvrir) {
        ouvrir(url);
        return;
    }
    ProcessusExterne::LancerShellExecute(url, String(), String(), u"open", false, SW_SHOWNORMAL,
                                         true, nullptr, nullptr);
}

// The selection is posted rather than done at once, so that it takes place after the focus change,
// and the mouse click that may have caused it, have been handled; these could otherwise undo it.
void TFrameASParametresPublicationHttpVar::OnEditTLabelEnter(TObject* ASender) {
    PostMessage(Handle(), KMessageSelectionNom, 0, reinterpret_cast<LPARAM>(ASender));
}

void TFrameASParametresPublicationHttpVar::MessageSelectionNom(TMessage& AMessage) {
    // Only one of our own name edits: the message carries a bare pointer.
    auto* cible = reinterpret_cast<TObject*>(AMessage.LParam);
    for (TKtEdit* e : {Edt1CRNom, EdtPCRNom})
        if (cible == e) e->SelectAll();
}

// --- the instantiator -------------------------------------------------------------------------

TControl* TInstanciateurParametresPublicationHttpAS::CreerFrame(TComponent* AOwner) {
    // The entity is handed over here, but the frame reads its managers only in InitialiserFrame.
    // AOwner owns the frame and may delete it directly, the case the destructor provides for.
    return Creer<TFrameASParametresPublicationHttpVar>(AOwner, Entite());
}
