/*
 * Shows and edits the authentication delegations of a server, along with its certificate.
 * Actualiser is the hub: it copies the delegations from FGestionnaire into FDelegations, refills
 * the table of the first list, whose lines refer to that copy by index, and ticks the assignment
 * grid. Adding, editing, toggling and deleting a delegation go to the manager first and end in
 * Actualiser. The lines in FLignesAffectation hold one protocol each, and the sets sent to the
 * manager are rebuilt from them. InitialiserFrame must build the table and the grid lines before
 * the first Actualiser.
 */
#include "administration/screens/FrameAS_DelegationAuthentification.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FrameASParametresDelegation.h"
#include "administration/delegations/Glossaire_CP_DelegationAuthentification.h"
#include "administration/delegations/ImportCertificatMachine.h"
#include "administration/servers/EntiteAdministrable.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/text/Comparaisons_TypesCommuns.h"
#include "foundation/tracing/EventLogger.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Sddl.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/DialoguesFichiers.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/RessourcesFiches.h"
#include "windows/AffichageCertificat.h"
#include "windows/Certificat.h"
#include "windows/ProcessusExterne.h"
#include "windows/TestCertificatServeur.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TGestionDelegationsEcran, TObjetInterfacable, IGestionDelegationsEcran)
KT_DEFINIR_CLASSE(TTableAffParametreDelegation, TXiTableAffListe<TypeAffParametreDelegation>)
KT_DEFINIR_CLASSE(TInfoColonneParametreDelegation, TKtInfoColonneClientGraphique)
KT_DEFINIR_CLASSE(TInfoColonneModeLoginEspace, TKtInfoColonneClientGraphique)
KT_DEFINIR_CLASSE(TInfoColonneDelegation, TKtInfoColonneClientGraphique)
KT_DEFINIR_CLASSE(TFrameASDelegationAuthentification, TKtSkinFrame, IActualisable)

namespace {

// These messages go through Format: the placeholder in each must keep matching the one argument
// its caller passes, which is the helper's path, the exit code or the error text.
KT_CHAINE_RESSOURCE(RS_ImportImpossible_S,
                    u"L'import du certificat n'a pas pu être lancé : %s est introuvable.");
KT_CHAINE_RESSOURCE(RS_ImportEchoue_D, u"L'import du certificat a échoué (code %d).");
KT_CHAINE_RESSOURCE(RS_DroitsCleImpossibles_S,
                    u"Les droits d'accès à la clé privée du certificat n'ont pas pu être "
                    u"définis : %s");

constexpr int32_t KGlypheAide = 0xF128;
constexpr TColor KCouleurSansCouleur = TColor(0x1FFFFFFF);
constexpr TypeCodeChar KGlypheConfigurer = 0xF013;
constexpr const Char* KImageCoche = u"CocheVerte";
// The grid's column group of the delegation columns.
constexpr int32_t KIdGroupeDelegations = 1;

using plateforme::EnfantFiche;

// Its design at 96 dpi.
void RessourceFrameASDelegationAuthentification(TFrameASDelegationAuthentification& F) {
    OuvrirFiche(F, {.Size = TSize{760, 620}, .TabStop = true});
    F.grpCertificat = EnfantFiche<TKtGroupBox>(F, &F, u"grpCertificat", alTop);
    F.grpCertificat->SetHeight(96);
    F.grpCertificat->SetAlignWithMargins(true);
    // Room for the captions of the group boxes above their first control.
    F.grpCertificat->Padding()->SetTop(10);
    F.pnlConteneurBoutonCertificat =
        EnfantFiche<TKtSkinPanel>(F, F.grpCertificat, u"pnlConteneurBoutonCertificat", alTop);
    F.pnlConteneurBoutonCertificat->SetHeight(32);
    F.pnlConteneurBoutonCertificat->SetBorderWidth(4);
    F.btnGestionCertificat =
        EnfantFiche<TKtButton>(F, F.pnlConteneurBoutonCertificat, u"btnGestionCertificat", alLeft);
    F.btnGestionCertificat->SetWidth(170);
    F.ImageBouclierImport =
        EnfantFiche<TImage>(F, F.pnlConteneurBoutonCertificat, u"ImageBouclierImport", alLeft);
    F.ImageBouclierImport->SetWidth(20);
    F.ImageBouclierImport->SetAlignWithMargins(true);
    F.ImageBouclierImport->SetCenter(true);
    F.ImageBouclierImport->SetVisible(false);
    F.btnImporterCertificat =
        EnfantFiche<TKtButton>(F, F.pnlConteneurBoutonCertificat, u"btnImporterCertificat", alLeft);
    F.btnImporterCertificat->SetWidth(170);
    F.btnImporterCertificat->SetAlignWithMargins(true);
    F.pnlObjetCertificat =
        EnfantFiche<TKtSkinPanel>(F, F.grpCertificat, u"pnlObjetCertificat", alTop);
    F.pnlObjetCertificat->SetHeight(32);
    F.pnlObjetCertificat->SetBorderWidth(4);
    F.LabelObjetCertificat =
        EnfantFiche<TKtLabel>(F, F.pnlObjetCertificat, u"LabelObjetCertificat", alLeft);
    F.LabelObjetCertificat->SetLayout(tlCenter);
    F.LabelObjetCertificat->SetAlignWithMargins(true);
    F.EditObjetCertificat =
        EnfantFiche<TKtEdit>(F, F.pnlObjetCertificat, u"EditObjetCertificat", alLeft);
    F.EditObjetCertificat->SetWidth(440);
    // Display only: the text comes from Actualiser or from the choice of a certificate, and
    // EditerDelegation empties it when the certificate is given up.
    F.EditObjetCertificat->SetReadOnly(true);
    F.EditObjetCertificat->SetAlignWithMargins(true);
    F.btnAideCertificat =
        EnfantFiche<TKtFlatBoutonImage>(F, F.pnlObjetCertificat, u"btnAideCertificat", alLeft);
    F.btnAideCertificat->SetWidth(24);
    F.btnAideCertificat->SetAlignWithMargins(true);

    F.grpDelegations = EnfantFiche<TKtGroupBox>(F, &F, u"grpDelegations", alClient);
    F.grpDelegations->SetAlignWithMargins(true);
    F.grpDelegations->Padding()->SetTop(10);
    F.LabelExplication = EnfantFiche<TKtLabel>(F, F.grpDelegations, u"LabelExplication", alTop);
    F.LabelExplication->SetAutoSize(true);
    F.LabelExplication->SetWordWrap(true);
    F.LabelExplication->SetAlignWithMargins(true);
    F.ListeParametresDelegations =
        EnfantFiche<TKtSkinListe>(F, F.grpDelegations, u"ListeParametresDelegations", alTop);
    F.ListeParametresDelegations->SetHeight(170);
    F.ListeParametresDelegations->SetAlignWithMargins(true);
    F.LabelModeLoginEspaces =
        EnfantFiche<TKtLabel>(F, F.grpDelegations, u"LabelModeLoginEspaces", alTop);
    F.LabelModeLoginEspaces->SetAlignWithMargins(true);
    F.ListeAffectations =
        EnfantFiche<TKtSkinListe>(F, F.grpDelegations, u"ListeAffectations", alTop);
    F.ListeAffectations->SetHeight(120);
    F.ListeAffectations->SetAlignWithMargins(true);
    for (TKtSkinListe* l : {F.ListeParametresDelegations, F.ListeAffectations}) {
        l->SetScrollBars(ssVertical);
        l->LibelleSelection()->SetVisible(false);
        l->LibelleExtraction()->SetVisible(false);
    }
    F.ListeParametresDelegations->SetAvecBoutonPoubelle(true);
    // Replaces the vertical bar set in the loop above: ConstruireGrille sizes this list to its
    // full number of rows, so it has nothing to scroll.
    F.ListeAffectations->SetScrollBars(ssNone);
    // The aligned controls in the order they are made.
    TControl* groupes[] = {F.grpCertificat, F.grpDelegations};
    OrdonnerControlesAlignes(groupes);
    TControl* certificat[] = {F.pnlConteneurBoutonCertificat, F.pnlObjetCertificat};
    OrdonnerControlesAlignes(certificat);
    TControl* boutons[] = {F.btnGestionCertificat, F.ImageBouclierImport, F.btnImporterCertificat};
    // All three are aligned left, so this order is what keeps the shield between the choice button
    // and the import button it belongs to.
    OrdonnerControlesAlignes(boutons);
    TControl* objet[] = {F.LabelObjetCertificat, F.EditObjetCertificat, F.btnAideCertificat};
    OrdonnerControlesAlignes(objet);
    TControl* delegations[] = {F.LabelExplication, F.ListeParametresDelegations,
                               F.LabelModeLoginEspaces, F.ListeAffectations};
    OrdonnerControlesAlignes(delegations);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameASDelegationAuthentification, RessourceFrameASDelegationAuthentification)

namespace FrameAS_DelegationAuthentification {

// The static is built at first use and shared by the whole program. An empty function in it means
// the real action, and the callers here test each one before calling it. EstAdministrateur is read
// while the screen is being initialised, so a replacement must be in place by then.
TypeActionsExternes& ActionsExternes() {
    static TypeActionsExternes actions;
    return actions;
}

// The answer decides whether the shield is shown and which way btnImporterCertificatClick goes. A
// replacement test that throws an Exception counts as no, like the real one.
bool EstAdministrateur() {
    const auto& test = ActionsExternes().EstAdministrateur;
    try {
        return test ? test() : EstMembreGroupeAdministrateurs();
    } catch (const Exception&) {
        // A membership that cannot be read is no membership.
        return false;
    }
}

// Quotes one argument so that a parser with backslash escapes gives it back unchanged. Backslashes
// are counted rather than copied at once, because their number depends on what follows. In a\"b
// the one backslash stands before a quote, so 2 * 1 + 1 = 3 are written, then the quote, giving
// "a\\\"b". An empty word gives "", which still counts as an argument.
String EnMotLigneDeCommande(const String& AMot) {
    String r = u"\"";
    size_t barres = 0;
    for (const Char c : AMot) {
        if (c == u'\\') {
            ++barres;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        r.append(c == u'"' ? 2 * barres + 1 : barres, u'\\');
        barres = 0;
        r += c;
    }
    // Before the closing quote, doubled too.
    r.append(2 * barres, u'\\');
    return r + u"\"";
}

// The helper is looked for beside the running console: /opt/app/console gives /opt/app/ followed
// by KNomAssistantImport, as barre + 1 keeps the slash. Without a slash the bare name is left, and
// the caller checks that it can be executed.
String CheminAssistantImport() {
    const String console = plateforme::CheminExecutable();
    const size_t barre = console.find_last_of(u'/');
    return (barre == String::npos ? String() : console.substr(0, barre + 1)) + KNomAssistantImport;
}

} // namespace FrameAS_DelegationAuthentification

using namespace FrameAS_DelegationAuthentification;

// --- the server's manager ---------------------------------------------------------------------

TGraphic* TFrameASDelegationAuthentification::ImageCoche() {
    // The cache given to the constructor comes first, then the shared one. Connait is asked
    // beforehand because the shared cache may not be registered; null then means no picture, and
    // the delegation columns draw no tick.
    if (FCacheImages) return FCacheImages->ImageDuCache(KImageCoche);
    if (!TSingletonDictionnaireExtensions::Connait(GuidDeTypeInterface<IGestionCacheImages>()))
        return nullptr;
    return I_GestionCacheImages::ImageDuCache(KImageCoche);
}

// Puts the IGestionDelegationsEcran interface in front of the real manager, so that the screen can
// also be given another implementation. The methods below pass their arguments on unchanged and
// use FGestionnaire without a test: AGestionnaire must not be null.
TGestionDelegationsEcran::TGestionDelegationsEcran(
    TGestionASDelegationsAuthentification* AGestionnaire)
    : TObjetInterfacable(true), FGestionnaire(AGestionnaire) {}

std::vector<TypeGestionParametreDelegationAuth> TGestionDelegationsEcran::Delegations() {
    return FGestionnaire->Delegations();
}
Ref<ICertificat> TGestionDelegationsEcran::Certificat() {
    return FGestionnaire->Certificat();
}
TypeModesDeLogin
TGestionDelegationsEcran::GetModesDeLoginProtocole(TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->GetModesDeLoginProtocole(AProtocole);
}
TypeOrdinauxEspaces
TGestionDelegationsEcran::GetEspacesProtocole(TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->GetEspacesProtocole(AProtocole);
}
bool TGestionDelegationsEcran::AccepteDelegationsMultiples(
    TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->AccepteDelegationsMultiples(AProtocole);
}
TypeModesDeLogin
TGestionDelegationsEcran::GetModesDeLoginDelegation(TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->GetModesDeLoginDelegation(AProtocole);
}
TypeOrdinauxEspaces
TGestionDelegationsEcran::GetEspacesDelegation(TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->GetEspacesDelegation(AProtocole);
}
bool TGestionDelegationsEcran::ExisteDelegation(TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->ExisteDelegation(AProtocole);
}
Ref<IFournisseurInformationDelegation>
TGestionDelegationsEcran::GetPremierFournisseur(TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->GetPremierFournisseur(AProtocole);
}
Ref<IFournisseurInformationDelegation>
TGestionDelegationsEcran::CreerNouveauFournisseur(TypeDelegationAuthentification AProtocole) {
    return FGestionnaire->CreerNouveauFournisseur(AProtocole);
}
void TGestionDelegationsEcran::CreerParametres(TGUID& AId,
                                               IFournisseurInformationDelegation* AFournisseur) {
    FGestionnaire->CreerParametres(AId, AFournisseur);
}
void TGestionDelegationsEcran::ModifierParametres(IFournisseurInformationDelegation* AFournisseur) {
    FGestionnaire->ModifierParametres(AFournisseur);
}
void TGestionDelegationsEcran::AffecterCertificat(const Ref<ICertificat>& ACertificat) {
    FGestionnaire->AffecterCertificat(ACertificat);
}
void TGestionDelegationsEcran::AffecterModesDeLoginOuEspaces(
    const TypeModesParProtocole& AModes, const TypeEspacesParProtocole& AEspaces) {
    FGestionnaire->AffecterModesDeLoginOuEspaces(AModes, AEspaces);
}
void TGestionDelegationsEcran::AffecterActif(TypeDelegationAuthentification AProtocole,
                                             const TGUID& AId, bool AActif) {
    FGestionnaire->AffecterActif(AProtocole, AId, AActif);
}
void TGestionDelegationsEcran::SupprimerConfiguration(TypeDelegationAuthentification AProtocole,
                                                      const TGUID& AId) {
    FGestionnaire->SupprimerConfiguration(AProtocole, AId);
}

// --- the line of the delegation list --------------------------------------------------------

String TypeAffParametreDelegation::StrProtocole() const {
    return Format(RS_Protocole_S, {Type_DelegationAuthentification::NomDelegation(FProtocole)});
}

// --- the display table ----------------------------------------------------------------------

TTableAffParametreDelegation::TTableAffParametreDelegation(
    TFrameASDelegationAuthentification* AFrame)
    : FFrame(AFrame) {
    // The fields are designated by name, so renaming one of them in the line type means changing
    // its string here. FNumeroPere ties a delegation to its group and is 0 for a group line.
    DeclarerChampTri(u"FNumeroPere", {}, {}, u"FEstDeploye", u"FChampTri", u"FVisible");
}

TTableAffParametreDelegation::~TTableAffParametreDelegation() = default;

Integer TTableAffParametreDelegation::ComparerLignesTypees(const TypeAffParametreDelegation& A,
                                                           const TypeAffParametreDelegation& B) {
    Integer r = 0;
    Comparaisons_TypesCommuns::ComparerChaines(A.FNom, B.FNom, r);
    return r;
}

// Only a group line has a header: a parent number other than 0 marks a delegation, and an unknown
// number has no line, so both return false.
bool TTableAffParametreDelegation::GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) {
    const TypeAffParametreDelegation* ligne = Contenu(ANumero);
    if (ligne == nullptr || ligne->FNumeroPere != 0) return false;
    RemplirInfoCumulLigne(AInfo, ANumero, *ligne);
    return true;
}

void TTableAffParametreDelegation::RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal,
                                                         const TypeAffParametreDelegation& ALigne) {
    AInfo = TypeInfoCumul::CreateLevel(ALigne.FEstDeploye, 1, 2, dcCellule);
    AInfo.Texte = ALigne.FNom;
}

// Gives the group line's number, or 0 when the protocol has none; the ordinal is checked first
// because it indexes FGroupes.
Cardinal
TTableAffParametreDelegation::NumeroGroupe(TypeDelegationAuthentification AProtocole) const {
    return size_t(AProtocole) < FGroupes.size() ? FGroupes[size_t(AProtocole)] : 0;
}

bool TTableAffParametreDelegation::LigneAffichee(Integer ALigne,
                                                 TypeAffParametreDelegation& AContenu) {
    // Displayed lines count from 1 while the table keeps its own article numbers, so the position
    // goes through GetNumeroALaLigne. With 4 lines, 1 to 4 are accepted; 0 and 5 return false.
    if (ALigne < 1 || ALigne > GetNombreLignes()) return false;
    return LireArticle(GetNumeroALaLigne(ALigne), AContenu);
}

// Removes the buttons from the list, but the lines keep their old FBtnParam. Both callers
// therefore drop the lines right after: Remplir with Vider, the screen's destructor with Free.
void TTableAffParametreDelegation::LibererBoutons() {
    TKtSkinListe* liste = FFrame ? FFrame->ListeParametresDelegations : nullptr;
    for (const Cardinal n : GetNumerosArticles())
        if (const TypeAffParametreDelegation* ligne = Contenu(n))
            if (ligne->FBtnParam && liste) liste->SupprimerControle(ligne->FBtnParam);
}

// Rebuilds the table in two passes: the group lines first, since a delegation needs its group's
// number as FNumeroPere, then one line per delegation. The buttons go before Vider, which would
// lose the pointers to them. FIndice is the position in ADelegations, so the screen must keep that
// same vector, in the same order, until the next call.
void TTableAffParametreDelegation::Remplir(
    const std::vector<TypeGestionParametreDelegationAuth>& ADelegations) {
    IGestionDelegationsEcran* gestion = FFrame->Gestionnaire();
    LibererBoutons();
    Vider();
    FGroupes.fill(0);
    for (const TypeDelegationAuthentification p : KProtocoles) {
        // A protocol for which the manager has neither espaces nor login modes gets no group line;
        // ConstruireColonnesGrille leaves out its column by the same test.
        if (gestion->GetEspacesProtocole(p).EstVide() &&
            gestion->GetModesDeLoginProtocole(p).EstVide())
            continue;
        TypeAffParametreDelegation groupe;
        InitialiserLigne(groupe);
        groupe.FProtocole = p;
        groupe.FNom = groupe.StrProtocole();
        groupe.FAjoutPossible = true;
        groupe.FEstDeploye = true;
        FGroupes[size_t(p)] = AjouterLigne(groupe);
    }
    for (size_t j = 0; j < ADelegations.size(); ++j) {
        const TypeGestionParametreDelegationAuth& d = ADelegations[j];
        TypeAffParametreDelegation ligne;
        InitialiserLigne(ligne);
        ligne.FProtocole = d.Protocole;
        ligne.FNumeroPere = NumeroGroupe(d.Protocole);
        ligne.FNom = d.Nom;
        ligne.FIndice = Integer(j);
        TypeInfoChar glyphe;
        glyphe.CreateBasic(KGlypheConfigurer, clNone, efsNormal, rNormal);
        // The handler captures the screen rather than the line, which is only a local value copied
        // into the table.
        TFrameASDelegationAuthentification* frame = FFrame;
        // The name is the article count before this line is added. Each turn adds one line, so
        // names differ within a fill: after 3 groups, the first two buttons are "3" and "4".
        ligne.FBtnParam = frame->ListeParametresDelegations->AjouterBoutonPicto(
            IntToStr(int32_t(GetNombreArticles())), glyphe, RS_HintConfig.Texte(),
            [frame](TObject* S) { frame->BtnParamClick(S); }, 0, 0, 0);
        const Cardinal numero = AjouterLigne(ligne);
        // The number exists only once the line is added; BtnParamClick reads it back from the
        // button to find the line.
        if (ligne.FBtnParam) ligne.FBtnParam->DonneeEntiere1 = int32_t(numero);
        const Cardinal pere = ligne.FNumeroPere;
        // A protocol limited to one delegation loses its plus button as soon as it has one. At a
        // second entry FAjoutPossible is already false, so the group is not written again.
        if (pere != 0 && !gestion->AccepteDelegationsMultiples(d.Protocole)) {
            TypeAffParametreDelegation groupe;
            if (LireArticle(pere, groupe) && groupe.FAjoutPossible) {
                groupe.FAjoutPossible = false;
                ModifierLigne(pere, groupe);
            }
        }
    }
    RecalculerChampBool();
    RecalculerTri();
}

// --- the columns of the delegation list ------------------------------------------------------

void TInfoColonneParametreDelegation::CreatePrm(TFrameASDelegationAuthentification* AFrame,
                                                TTableAffParametreDelegation* ATable,
                                                const String& ATitre, int32_t ALargeur) {
    FFrame = AFrame;
    FTableAffParametreDelegation = ATable;
    TypeObjetsColonne objets;
    CreateTitre(AFrame->ListeParametresDelegations, objets, ATitre, ATitre, ATitre, ALargeur, {},
                true, nullptr);
}

// Prepares the header of a group: its name drawn along the line and, while another delegation can
// be added, a plus button. The buttons are cleared first so that no plus is left from an earlier
// state.
bool TInfoColonneParametreDelegation::CompleterInfosCumul(uint32_t ANumero,
                                                          TypeInfoCumul& AInfosCumul,
                                                          TypeInfosCell&) {
    const TypeAffParametreDelegation* ligne =
        FTableAffParametreDelegation ? FTableAffParametreDelegation->Contenu(ANumero) : nullptr;
    if (ligne == nullptr) return false;
    AInfosCumul.DessinCumul = dcLigne;
    AInfosCumul.Texte = ligne->FNom;
    AInfosCumul.BoutonsCumul.clear();
    if (ligne->FAjoutPossible) AInfosCumul.BoutonsCumul.push_back(bcPlus);
    return true;
}

// Gives the content of a delegation's cell. False means nothing to show: for a group line, for an
// index outside the screen's current delegations, and in column 0 for an inactive delegation.
// Column 0 shows the tick, the other one the name with the settings button on its right.
bool TInfoColonneParametreDelegation::GetInfosCell(uint32_t ANumero, TListOrmelDrawState&,
                                                   TypeInfosCell& AInfosCell) {
    const TypeAffParametreDelegation* ligne =
        FTableAffParametreDelegation ? FTableAffParametreDelegation->Contenu(ANumero) : nullptr;
    if (ligne == nullptr || ligne->FNumeroPere == 0) return false;
    const std::vector<TypeGestionParametreDelegationAuth>& delegations = FFrame->Delegations();
    if (ligne->FIndice < 0 || size_t(ligne->FIndice) >= delegations.size()) return false;
    const TypeGestionParametreDelegationAuth& d = delegations[size_t(ligne->FIndice)];
    if (FIndiceColonne == 0) {
        if (!d.Actif) return false;
        AInfosCell.CreateImage(KImageCoche, taCenter, {}, taVerticalCenter);
        return true;
    }
    AInfosCell.CreateStd(d.Nom, taLeftJustify, {});
    if (ligne->FBtnParam) {
        ligne->FBtnParam->SetVisible(true);
        AInfosCell.FRightElementInfos.push_back(
            TElementInfo::CreateDrawControl(ligne->FBtnParam, taVerticalCenter));
    }
    return true;
}

void TInfoColonneParametreDelegation::AppliquerProcedureEdition(
    int32_t, int32_t ARow, TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition) {
    // No final key and no further editing: the click itself is the whole edit, so no editor is
    // opened.
    AToucheFinale = tvAucune;
    AContinuerEdition = false;
    if (FIndiceColonne != 0 || !FFrame || !FTableAffParametreDelegation) return;
    TypeAffParametreDelegation ligne;
    const int32_t fixes = FFrame->ListeParametresDelegations->Liste()->FixedRows();
    if (!FTableAffParametreDelegation->LigneAffichee(ARow - fixes + 1, ligne) ||
        ligne.FNumeroPere == 0)
        return;
    const std::vector<TypeGestionParametreDelegationAuth>& delegations = FFrame->Delegations();
    if (ligne.FIndice < 0 || size_t(ligne.FIndice) >= delegations.size()) return;
    // A copy with the state before the change: d.Actif still has the old value below, so !d.Actif
    // there means that the delegation is being activated.
    const TypeGestionParametreDelegationAuth d = delegations[size_t(ligne.FIndice)];
    IGestionDelegationsEcran* gestion = FFrame->Gestionnaire();
    gestion->AffecterActif(d.Protocole, d.IdParametres, !d.Actif);
    // Activating a CAS delegation while no espace has a protocol gives CAS every espace.
    if (FFrame->CbxAffectDelegationCAS && d.Protocole == daCAS && !d.Actif) {
        // Login-mode lines do not count in this test; a single espace that has a protocol is
        // enough to leave the assignments alone.
        const auto& lignes = FFrame->LignesAffectation();
        const bool aucune = std::all_of(lignes.begin(), lignes.end(), [](const auto& L) {
            return !L.EstUnEspace || L.TypeDelegation == daAucune;
        });
        if (aucune) {
            // The call takes modes and espaces together: the login modes go along as the lines now
            // hold them, and only the espaces change.
            TypeModesParProtocole modes{};
            TypeEspacesParProtocole espaces{};
            for (const TypeDelegationAuthentification p : KProtocoles)
                modes[size_t(p)] = FFrame->ModesDeLoginAffectes(p);
            for (const TypeOrdinalEspace e : FFrame->EspacesLignes())
                espaces[size_t(daCAS)].Inclure(e);
            gestion->AffecterModesDeLoginOuEspaces(modes, espaces);
        }
    }
    FFrame->Actualiser();
}

// --- the columns of the assignment grid ------------------------------------------------------

void TInfoColonneModeLoginEspace::CreateLog(TFrameASDelegationAuthentification* AFrame,
                                            const String& ATitre) {
    FFrame = AFrame;
    TypeObjetsColonne objets;
    CreateTitre(AFrame->ListeAffectations, objets, u"ModeLoginEspace", ATitre, ATitre, 200, {},
                true, nullptr);
}

void TInfoColonneModeLoginEspace::DessinerCellule(int32_t, int32_t ARow, TRect& ARect,
                                                  TListOrmelDrawState AState) {
    const TypeAffDelegationParEspace* ligne = FFrame ? FFrame->LigneAffectation(ARow) : nullptr;
    if (ligne == nullptr) return;
    FFrame->ListeAffectations->Liste()->Peintres().DrawStdCell(
        ARect, ligne->NomEspace, AState, taLeftJustify, {}, 0, bsClear, taVerticalCenter);
}

void TInfoColonneDelegation::CreateDlg(TFrameASDelegationAuthentification* AFrame,
                                       const String& ATitre,
                                       TypeDelegationAuthentification AProtocole) {
    FFrame = AFrame;
    FProtocole = AProtocole;
    TypeObjetsColonne objets;
    CreateTitre(AFrame->ListeAffectations, objets, u"Delegation" + IntToStr(int32_t(AProtocole)),
                ATitre, ATitre, 100, {}, true, nullptr);
}

// ALigne counts from 0 without the title rows, so callers subtract FixedRows first. The daAucune
// column can be chosen on any line. For a protocol, the manager must permit it for that espace or
// login mode and must already have a delegation of it, otherwise the line would point to a
// protocol with nothing behind it.
bool TInfoColonneDelegation::EstModifiable(int32_t ALigne) {
    if (FProtocole == daAucune) return true;
    auto& lignes = FFrame->LignesAffectation();
    if (ALigne < 0 || size_t(ALigne) >= lignes.size()) return false;
    const TypeAffDelegationParEspace& l = lignes[size_t(ALigne)];
    IGestionDelegationsEcran* gestion = FFrame->Gestionnaire();
    const bool permise =
        l.EstUnEspace ? gestion->GetEspacesProtocole(FProtocole).Contient(l.Espace)
                      : gestion->GetModesDeLoginProtocole(FProtocole).Contient(l.ModeDeLogin);
    return permise && gestion->ExisteDelegation(FProtocole);
}

void TInfoColonneDelegation::DessinerCellule(int32_t, int32_t ARow, TRect& ARect,
                                             TListOrmelDrawState AState) {
    const TypeAffDelegationParEspace* ligne = FFrame ? FFrame->LigneAffectation(ARow) : nullptr;
    if (ligne == nullptr) return;
    TKorvaListe* grille = FFrame->ListeAffectations->Liste();
    if (!EstModifiable(ARow - grille->FixedRows())) AState.Inclure(gdNotEditable);
    grille->Peintres().FillStdCell(ARect, AState);
    // A line holds one protocol, so at most one of its delegation columns draws the tick.
    if (ligne->TypeDelegation != FProtocole) return;
    TGraphic* coche = FFrame->ImageCoche();
    TCanvas* c = GetCanvas();
    if (coche == nullptr || c == nullptr) return;
    // Centres the picture: in a cell 100 wide, a tick 16 wide starts (100 - 16) / 2 = 42 from the
    // left.
    c->Draw(ARect.Left + (ARect.Right - ARect.Left - coche->Width()) / 2,
            ARect.Top + (ARect.Bottom - ARect.Top - coche->Height()) / 2, coche);
}

// The CAS box is a control laid over the title, so drawing the title is what shows it and keeps it
// in place. Without the box, or in another protocol's column, the title is drawn as usual.
void TInfoColonneDelegation::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                                                  TListOrmelDrawState AState) {
    TKtInfoColonneClientGraphique::DessinerCelluleTitre(ACol, ARow, ARect, AState);
    TCellCheckbox* caseCAS = FFrame ? FFrame->CbxAffectDelegationCAS : nullptr;
    if (FProtocole != daCAS || caseCAS == nullptr) return;
    // The title row under the group's header.
    if (ARow != FFrame->ListeAffectations->Liste()->FixedRows() - 1) return;
    const TPoint position{ARect.Left + 5,
                          ARect.Top + (ARect.Bottom - ARect.Top - caseCAS->GetHauteur()) / 2 + 1};
    caseCAS->SetVisible(true);
    if (caseCAS->GetPosition() != position) caseCAS->SetPosition(position);
}

// Choosing a cell assigns the whole line to this column's protocol; the former one loses the line
// because EnvoyerAffectations rebuilds the sets from the lines. The daAucune column takes the line
// out of all protocols. Column 0 holds the line's name and is refused.
void TInfoColonneDelegation::AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                                       TypeToucheDeValidation& AToucheFinale,
                                                       bool& AContinuerEdition) {
    AToucheFinale = tvAucune;
    AContinuerEdition = false;
    if (!FFrame || ACol <= 0) return;
    TypeAffDelegationParEspace* ligne = FFrame->LigneAffectation(ARow);
    if (ligne == nullptr) return;
    if (!EstModifiable(ARow - FFrame->ListeAffectations->Liste()->FixedRows())) return;
    ligne->TypeDelegation = FProtocole;
    TKtSkinListe* grille = FFrame->ListeAffectations;
    // EndUpdate answers only a BeginUpdate that returned true. It must also run when the sending
    // throws, or the grid would stay in its update; the exception then goes on to the caller.
    const bool lot = grille->BeginUpdate();
    try {
        FFrame->EnvoyerAffectations();
    } catch (...) {
        if (lot) grille->EndUpdate();
        throw;
    }
    if (lot) grille->EndUpdate();
}

// --- the screen --------------------------------------------------------------------------------

TFrameASDelegationAuthentification::TFrameASDelegationAuthentification(
    TComponent* AOwner, TEntiteAdministrable* AEntite, IAttente* AAttente,
    IMonsieurFiche* AMonsieurFiche, IGestionCacheImages* ACacheImages,
    std::vector<TypeModeDeLogin> AModesDeLoginLignes, std::vector<TypeOrdinalEspace> AEspacesLignes,
    const String& AAvertissement, const String& AExplication,
    IGestionDelegationsEcran* AGestionnaire)
    : TKtSkinFrame(AOwner), FAttente(AAttente), FMonsieurFiche(AMonsieurFiche),
      FCacheImages(ACacheImages), FModesDeLoginLignes(std::move(AModesDeLoginLignes)),
      FEspacesLignes(std::move(AEspacesLignes)), FGestionnaire(AGestionnaire), FEntite(AEntite),
      FAvertissement(AAvertissement), FExplication(AExplication) {
    // A manager passed in is used as it is; otherwise one is made around the entity's own. With
    // neither, construction fails here, before InitialiserFrame could subscribe to anything, which
    // is why the other methods use FGestionnaire without testing it.
    if (!FGestionnaire && FEntite)
        if (auto* g = FEntite->GetObjet<TGestionASDelegationsAuthentification>())
            FGestionnaire = Creer<TGestionDelegationsEcran>(g);
    if (!FGestionnaire)
        throw Exception(
            u"TFrameASDelegationAuthentification : gestionnaire des délégations absent");
}

// Takes things down in order of use: the lists let go of the table, the columns go, then the table
// removes its buttons from the list, which must still exist, and is freed. The tests on the lists
// and the table cover a screen that was not fully set up.
TFrameASDelegationAuthentification::~TFrameASDelegationAuthentification() {
    for (TKtSkinListe* l : {ListeParametresDelegations, ListeAffectations}) {
        if (!l) continue;
        l->SetInterfaceur(nullptr);
        // The columns read the table and the lines: they go first.
        l->ViderColonnes();
    }
    if (FTableAff) {
        FTableAff->LibererBoutons();
        FTableAff->Free();
    }
    FLignesAffectation.clear();
    if (FEntite) FEntite->DesabonnerActualisation(this, false);
}

// Looks the identifier up in the class's own interface table. An unknown one gives E_NOINTERFACE
// and a null pointer, so *AObj does not keep an old value.
HRESULT TFrameASDelegationAuthentification::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

// Sets the screen up once its controls exist. The order matters towards the end: Actualiser fills
// FTableAff and writes into the assignment lines, so the creation of the table and
// ConstruireGrille come before it.
void TFrameASDelegationAuthentification::InitialiserFrame() {
    TKtSkinFrame::InitialiserFrame();
    InitialiserLibelles();
    LabelExplication->SetCaption(FAvertissement.empty() ? FExplication
                                                        : FAvertissement + u"\r\n" + FExplication);
    btnAideCertificat->SetGlyphe(KGlypheAide, KCouleurSansCouleur);
    btnAideCertificat->OnClick = [this](TObject* S) { btnAideCertificatClick(S); };
    btnGestionCertificat->OnClick = [this](TObject* S) { btnGestionCertificatClick(S); };
    btnImporterCertificat->OnClick = [this](TObject* S) { btnImporterCertificatClick(S); };
    if (FEntite) FEntite->AbonnerActualisation(this, false);

    ConstruireGrille();

    // The certificate buttons open the system store of the machine the console runs on, which is
    // of no use to a server elsewhere.
    if (FEntite && !FEntite->EstLocal()) pnlConteneurBoutonCertificat->SetVisible(false);
    AfficherBouclier(!EstAdministrateur());

    TKtSkinListe* liste = ListeParametresDelegations;
    const bool lot = liste->BeginUpdate();
    FTableAff = Creer<TTableAffParametreDelegation>(this);
    liste->SetInterfaceur(FTableAff->Interfaceur());
    liste->ViderColonnes();
    struct TColonne {
        const TChaineRessource* Titre;
        int32_t Largeur;
    };
    // Column 0 is the active state and column 1 the name; GetInfosCell and the edit procedure rely
    // on these numbers, and only column 0 is editable.
    int32_t indice = 0;
    for (const TColonne& c : {TColonne{&RS_ParametreActif, 50}, TColonne{&RS_NomParametres, 350}}) {
        auto* colonne = ConstruireColonne(
            Creer<TInfoColonneParametreDelegation>(), [&](TInfoColonneParametreDelegation& C) {
                C.FIndiceColonne = indice;
                C.CreatePrm(this, FTableAff, c.Titre->Texte(), c.Largeur);
            });
        colonne->SetEditable(indice == 0);
        ++indice;
    }
    // The click gives the table's article number, not a row; the handler receives it under the
    // name ALigne.
    liste->OnBoutonCumulClick = [this](TObject* S, uint32_t ANumero, TypeBoutonCumul B,
                                       const TRect&) {
        ListeParametresDelegationsBoutonCumulClick(S, int32_t(ANumero), B);
    };
    liste->OnBoutonPoubelleClick = [this](TObject* S) {
        ListeParametresDelegationsBoutonPoubelleClick(S);
    };
    liste->SurSuppression = [this](TObject* S) { ListeParametresDelegationsSurSuppression(S); };
    if (lot) liste->EndUpdate();

    ConstruireColonnesGrille();
    Actualiser();
}

// The shield is loaded when it is first needed and kept after that. A failed load leaves the image
// empty and is tried again at the next call that shows it.
void TFrameASDelegationAuthentification::AfficherBouclier(bool AVisible) {
    if (AVisible && ImageBouclierImport->Picture()->Bitmap()->Empty()) {
        TBitmap bouclier;
        if (ChargerIconeBouclier(bouclier))
            ImageBouclierImport->Picture()->Bitmap()->Assign(&bouclier);
    }
    ImageBouclierImport->SetVisible(AVisible);
}

void TFrameASDelegationAuthentification::InitialiserLibelles() {
    grpDelegations->SetCaption(RS_GestionDelegations);
    grpCertificat->SetCaption(RS_GestionCertificat);
    LabelObjetCertificat->SetCaption(RS_ObjetCertificat);
    btnGestionCertificat->SetCaption(RS_ChoisirCertificat);
    btnImporterCertificat->SetCaption(RS_ImporterCertificat);
    LabelModeLoginEspaces->SetCaption(RS_Affectations);
}

String TFrameASDelegationAuthentification::GetTitreColonneLignes() {
    return RS_ModeDeConnexion.Texte();
}

// Serves both as the refresh the entity calls and as the last step of the user's changes. It can
// therefore run at moments the user did not choose, and references into FDelegations do not
// survive it.
void TFrameASDelegationAuthentification::Actualiser() {
    TKtSkinListe* liste = ListeParametresDelegations;
    const bool lot = liste->BeginUpdate();
    try {
        // FDelegations is replaced before Remplir because the lines index into it. Both change
        // inside one update, so that no cell is drawn from an old index and a new vector.
        FDelegations = FGestionnaire->Delegations();
        FTableAff->Remplir(FDelegations);
        liste->SetNombreLignes(FTableAff->GetNombreLignes(), 2);
    } catch (...) {
        if (lot) liste->EndUpdate();
        throw;
    }
    if (lot) liste->EndUpdate();
    liste->Invalidate();
    // A certificate is of use only to an existing delegation: one protocol having one is enough to
    // enable both buttons.
    bool existe = false;
    for (const TypeDelegationAuthentification p : KProtocoles)
        existe = existe || FGestionnaire->ExisteDelegation(p);
    btnGestionCertificat->SetEnabled(existe);
    btnImporterCertificat->SetEnabled(existe);
    ActualiserGrille();
    EditObjetCertificat->SetText(THlpCertificat::ObjetDeCertificat(FGestionnaire->Certificat()));
}

// --- the assignment grid ----------------------------------------------------------------------

void TFrameASDelegationAuthentification::RemplirLignesAffectation() {
    // Login modes first, then espaces: this is also the order of the grid's rows, since
    // LigneAffectation turns a row straight into an index.
    FLignesAffectation.clear();
    for (const TypeModeDeLogin m : FModesDeLoginLignes) {
        TypeAffDelegationParEspace l;
        l.NomEspace = GetNomModeDeLogin(m);
        l.ModeDeLogin = m;
        FLignesAffectation.push_back(std::move(l));
    }
    for (const TypeOrdinalEspace e : FEspacesLignes) {
        TypeAffDelegationParEspace l;
        l.NomEspace = GetNomEspace(e);
        l.EstUnEspace = true;
        l.Espace = e;
        FLignesAffectation.push_back(std::move(l));
    }
}

// Turns a grid row into a line: with 2 title rows, row 2 is index 0, while rows 0 and 1 give null,
// as does a row past the end. The pointer leads into the vector and is no longer valid once
// RemplirLignesAffectation runs again.
TypeAffDelegationParEspace* TFrameASDelegationAuthentification::LigneAffectation(int32_t ARow) {
    const int32_t i = ARow - ListeAffectations->Liste()->FixedRows();
    return i >= 0 && size_t(i) < FLignesAffectation.size() ? &FLignesAffectation[size_t(i)]
                                                           : nullptr;
}

void TFrameASDelegationAuthentification::ConstruireGrille() {
    RemplirLignesAffectation();
    TKtSkinListe* g = ListeAffectations;
    // Two title rows: the column group's header over the columns' titles.
    g->SetFixedRows(2);
    const int32_t n = int32_t(FLignesAffectation.size());
    g->SetNombreLignesEtPosition(n, 1, 2);
    // The height covers all rows, titles included, as this list has no scroll bar: 5 lines and 2
    // title rows ask for 7.
    g->SetHeight(g->GetHauteurPourLignes(n + g->Liste()->FixedRows()));
}

// Makes one column for each protocol that has espaces or login modes, then the daAucune column at
// the end. The old columns are emptied first, so a second call does not double them.
void TFrameASDelegationAuthentification::ConstruireColonnesGrille() {
    TKtSkinListe* g = ListeAffectations;
    const bool lot = g->BeginUpdate();
    g->ViderColonnes();
    ConstruireColonne(Creer<TInfoColonneModeLoginEspace>(), [&](TInfoColonneModeLoginEspace& C) {
        C.CreateLog(this, GetTitreColonneLignes());
    })->SetEditable(false);
    auto ajouter = [&](const String& ATitre, TypeDelegationAuthentification AProtocole) {
        auto* c =
            ConstruireColonne(Creer<TInfoColonneDelegation>(), [&](TInfoColonneDelegation& C) {
                C.CreateDlg(this, ATitre, AProtocole);
            });
        c->SetEditable(true);
        g->Liste()->DeclarerGroupeColonnes(c->Nom, KIdGroupeDelegations, 0,
                                           RS_GroupeDelegations.Texte());
    };
    for (const TypeDelegationAuthentification p : KProtocoles)
        if (!FGestionnaire->GetEspacesProtocole(p).EstVide() ||
            !FGestionnaire->GetModesDeLoginProtocole(p).EstVide())
            ajouter(Type_DelegationAuthentification::NomDelegation(p), p);
    ajouter(RS_ColonneAucune.Texte(), daAucune);
    if (lot) g->EndUpdate();
}

void TFrameASDelegationAuthentification::ActualiserGrille() {
    ListeAffectations->SetEnabled(true);
    ListeAffectations->Disposer();
    // Later protocols in KProtocoles write over earlier ones, should two of them claim the same
    // line.
    for (const TypeDelegationAuthentification p : KProtocoles) {
        AffecterLignesModesDeLogin(p, FGestionnaire->GetModesDeLoginDelegation(p));
        AffecterLignesEspaces(p, FGestionnaire->GetEspacesDelegation(p));
    }
    // Read back from the lines, not from the manager, so that the box agrees with the ticks on
    // screen.
    MettreAJourCaseCAS(EspacesAffectes(daCAS));
    ListeAffectations->Invalidate();
}

// Counts the displayed espaces that CAS holds; the box is checked when it holds them all. With 3
// espaces and 2 on CAS, it is unchecked, and enabled if a CAS delegation exists. Once checked it
// is disabled: it can give CAS everything but not take it back. With no espace line, 0 equals 0
// and it is checked.
void TFrameASDelegationAuthentification::MettreAJourCaseCAS(TypeOrdinauxEspaces AEspacesCAS) {
    if (!CbxAffectDelegationCAS) return;
    size_t n = 0;
    for (const TypeOrdinalEspace e : FEspacesLignes)
        if (AEspacesCAS.Contient(e)) ++n;
    const bool coche = n == FEspacesLignes.size();
    CbxAffectDelegationCAS->SetChecked(coche);
    CbxAffectDelegationCAS->SetEnabled(FGestionnaire->ExisteDelegation(daCAS) && !coche);
}

void TFrameASDelegationAuthentification::AffecterLignesModesDeLogin(
    TypeDelegationAuthentification AProtocole, TypeModesDeLogin AModes) {
    for (TypeAffDelegationParEspace& l : FLignesAffectation)
        if (!l.EstUnEspace && AModes.Contient(l.ModeDeLogin)) l.TypeDelegation = AProtocole;
}

void TFrameASDelegationAuthentification::AffecterLignesEspaces(
    TypeDelegationAuthentification AProtocole, TypeOrdinauxEspaces AEspaces) {
    for (TypeAffDelegationParEspace& l : FLignesAffectation)
        if (l.EstUnEspace && AEspaces.Contient(l.Espace)) l.TypeDelegation = AProtocole;
}

TypeModesDeLogin TFrameASDelegationAuthentification::ModesDeLoginAffectes(
    TypeDelegationAuthentification AProtocole) const {
    // The reverse of AffecterLignesModesDeLogin. A mode whose ordinal is 8 or more is left out of
    // the set: 7 is kept, 8 is not.
    TypeModesDeLogin modes;
    for (const TypeAffDelegationParEspace& l : FLignesAffectation)
        if (!l.EstUnEspace && l.TypeDelegation == AProtocole && uint8_t(l.ModeDeLogin) < 8)
            modes.Inclure(l.ModeDeLogin);
    return modes;
}

TypeOrdinauxEspaces TFrameASDelegationAuthentification::EspacesAffectes(
    TypeDelegationAuthentification AProtocole) const {
    TypeOrdinauxEspaces espaces;
    for (const TypeAffDelegationParEspace& l : FLignesAffectation)
        if (l.EstUnEspace && l.TypeDelegation == AProtocole) espaces.Inclure(l.Espace);
    return espaces;
}

// Sends the whole state of the grid, not the one change: a protocol without lines goes out with
// empty sets, which is how a line taken from it is reported. AjusterAffectations comes first so
// that what it changes in the lines is included, and the CAS box follows the same sets.
void TFrameASDelegationAuthentification::EnvoyerAffectations() {
    AjusterAffectations();
    TypeModesParProtocole modes{};
    TypeEspacesParProtocole espaces{};
    for (const TypeDelegationAuthentification p : KProtocoles) {
        modes[size_t(p)] = ModesDeLoginAffectes(p);
        espaces[size_t(p)] = EspacesAffectes(p);
    }
    MettreAJourCaseCAS(espaces[size_t(daCAS)]);
    FGestionnaire->AffecterModesDeLoginOuEspaces(modes, espaces);
}

// Gives CAS every displayed espace at once; the other protocols' espace sets stay empty, and the
// login modes are sent as the lines hold them. The lines themselves are not touched here: the
// refresh forced on the entity is what brings the new assignments into the grid.
void TFrameASDelegationAuthentification::cbxAffectDelegationToutCAS(TObject*) {
    if (!FGestionnaire->ExisteDelegation(daCAS)) return;
    if (CbxAffectDelegationCAS) {
        CbxAffectDelegationCAS->SetChecked(true);
        CbxAffectDelegationCAS->SetEnabled(false);
    }
    TypeModesParProtocole modes{};
    TypeEspacesParProtocole espaces{};
    for (const TypeDelegationAuthentification p : KProtocoles)
        modes[size_t(p)] = ModesDeLoginAffectes(p);
    for (const TypeOrdinalEspace e : FEspacesLignes)
        espaces[size_t(daCAS)].Inclure(e);
    FGestionnaire->AffecterModesDeLoginOuEspaces(modes, espaces);
    if (FEntite) FEntite->ForcerActualisation(true, 0, 0);
}

// --- adding, editing, deleting -----------------------------------------------------------------

bool TFrameASDelegationAuthentification::EditerDelegation(
    IFournisseurInformationDelegation* AFournisseur, const String& ATitre) {
    // fiche owns the window and fenetre is only an interface on it. Locals are destroyed in
    // reverse order, so the interface is released before the form is deleted; keep the
    // declarations this way round.
    std::unique_ptr<TKtSkinForm> fiche = AFournisseur->CreerFrameConfiguration();
    Ref<IFrameASParametresDelegation> fenetre;
    if (!fiche || !Supports(fiche.get(), fenetre)) return false;
    fenetre->Initialiser(ATitre, FGestionnaire->Certificat(), GetUrlPublique());
    // When Executer returns false nothing changes here, not even the certificate: giving it up
    // counts only if the dialog was accepted.
    if (!fenetre->Executer()) return false;
    if (fenetre->CertificatAbandonne()) {
        FGestionnaire->AffecterCertificat(nullptr);
        EditObjetCertificat->SetText(String());
    }
    return true;
}

// ALigne is the article number of the group line, as wired in InitialiserFrame. The provider is
// new and becomes a delegation only if the dialog is accepted; Actualiser then reads back what
// CreerParametres made, so the id is not used here.
void TFrameASDelegationAuthentification::ListeParametresDelegationsBoutonCumulClick(
    TObject*, int32_t ALigne, TypeBoutonCumul) {
    TypeAffParametreDelegation ligne;
    if (!FTableAff->LireArticle(Cardinal(ALigne), ligne)) return;
    const String titre = Format(RS_ActiverDelegation_S, {ligne.StrProtocole()});
    const Ref<IFournisseurInformationDelegation> fournisseur =
        FGestionnaire->CreerNouveauFournisseur(ligne.FProtocole);
    if (!fournisseur) return;
    if (EditerDelegation(fournisseur.Get(), titre)) {
        TGUID id{};
        FGestionnaire->CreerParametres(id, fournisseur.Get());
        Actualiser();
    }
}

void TFrameASDelegationAuthentification::BtnParamClick(TObject* Sender) {
    const auto* bouton = dynamic_cast<TDrawControl*>(Sender);
    if (!bouton) return;
    TypeAffParametreDelegation ligne;
    if (!FTableAff->LireArticle(Cardinal(bouton->DonneeEntiere1), ligne)) return;
    if (ligne.FIndice < 0 || size_t(ligne.FIndice) >= FDelegations.size()) return;
    // A refresh may replace FDelegations while the dialog is open; this reference keeps the
    // provider alive until it is sent.
    const Ref<IFournisseurInformationDelegation> fournisseur =
        FDelegations[size_t(ligne.FIndice)].FournisseurInformation;
    if (!fournisseur) return;
    const String titre = Format(RS_ActiverDelegation_S, {ligne.StrProtocole()});
    if (EditerDelegation(fournisseur.Get(), titre)) {
        FGestionnaire->ModifierParametres(fournisseur.Get());
        // Actualiser removes the list's buttons, the clicked one included, so Sender must not be
        // used after this.
        Actualiser();
    }
}

void TFrameASDelegationAuthentification::ListeParametresDelegationsBoutonPoubelleClick(
    TObject* Sender) {
    ListeParametresDelegationsSurSuppression(Sender);
}

void TFrameASDelegationAuthentification::ListeParametresDelegationsSurSuppression(TObject*) {
    TKtSkinListe* liste = ListeParametresDelegations;
    if (liste->GetNombreSelections() == 0) return;
    TypeAffParametreDelegation ligne;
    // Selections count from 1: the first selected line is the one deleted, even if several are
    // selected.
    if (!FTableAff->LigneAffichee(Integer(liste->GetLigneSelectionnee(1)), ligne)) return;
    // A group line stands for no delegation.
    if (ligne.FNumeroPere == 0 || ligne.FIndice < 0 || size_t(ligne.FIndice) >= FDelegations.size())
        return;
    // Copied before the question is asked: a refresh during the dialog may replace FDelegations,
    // and the protocol and identifier must remain those of the line the user saw.
    const TypeGestionParametreDelegationAuth d = FDelegations[size_t(ligne.FIndice)];
    String question;
    if (!FAvertissement.empty()) question = FAvertissement + u"\r\n\r\n";
    question += Format(RS_ConfirmationSuppressionParametres_S, {ligne.FNom});
    if (I_MessageSimple::MessageConfirmation(question, String()) != 6) return;
    FGestionnaire->SupprimerConfiguration(d.Protocole, d.IdParametres);
    Actualiser();
}

// --- the certificate ---------------------------------------------------------------------------

void TFrameASDelegationAuthentification::btnGestionCertificatClick(TObject*) {
    // The certificate is assigned last, after the server check and the check by each protocol's
    // first provider. A refusal throws to the handler at the end, which shows the message and
    // leaves the server with the certificate it had.
    try {
        const Ref<IMagasinCertificats> magasin = Certificat::OuvrirMagasinSysteme(u"MY", true);
        // The handle is read only if the window already has one, since in the VCL reading Handle
        // creates the window.
        const Ref<ICertificat> certificat =
            AffichageCertificat::ChoisirCertificat(magasin, HandleAllocated() ? Handle() : nullptr);
        if (!certificat) return;
        TestCertificatServeur::VerifierCertificatServeur(certificat);
        // Only the server's service group may read the key: a failure is told, and the
        // choice goes on (the server may read the key already).
        try {
            certificat->DefinirDroitsClePrivee(ImportCertificatMachine::SddlClePrivee());
        } catch (const Exception& e) {
            I_MessageSimple::MessageInformation(Format(RS_DroitsCleImpossibles_S, {e.Message}),
                                                String());
        }
        for (const TypeDelegationAuthentification p : KProtocoles) {
            const Ref<IFournisseurInformationDelegation> f =
                FGestionnaire->GetPremierFournisseur(p);
            if (!f) continue;
            try {
                f->VerifierCertificat(certificat);
            } catch (const Exception&) {
                // The provider's own message is replaced by one that names it, so the user knows
                // which delegation does not fit the certificate.
                throw Exception(Format(RS_ObjetCertificatIncoherent_S, {f->GetNom()}));
            }
        }
        FGestionnaire->AffecterCertificat(certificat);
        EditObjetCertificat->SetText(THlpCertificat::ObjetDeCertificat(certificat));
    } catch (const Exception& e) {
        I_MessageSimple::MessageInformation(e.Message, String());
    }
}

// Imports a certificate into the machine's store; nothing here assigns it to the server, which
// remains the work of btnGestionCertificatClick. A member of the administrators' group imports
// from this process, anyone else through the elevated helper.
void TFrameASDelegationAuthentification::btnImporterCertificatClick(TObject*) {
    if (EstAdministrateur()) {
        const Ref<IMagasinCertificats> magasin = Certificat::OuvrirMagasinSysteme(u"MY", true);
        AffichageCertificat::ImporterCertificat(HandleAllocated() ? Handle() : nullptr,
                                                RS_ImportCertificats, magasin, true);
        Actualiser();
        return;
    }
    // Outside the administrators' group: the small import helper, elevated, imports the file
    // the user chose, and nothing else runs with the administrators' rights.
    String fichier;
    const auto& choisir = ActionsExternes().ChoisirFichierImport;
    if (choisir) {
        if (!choisir(fichier)) return;
    } else {
        std::unique_ptr<TOpenDialog> dialogue(Creer<TOpenDialog>(this));
        dialogue->Title = RS_ImportCertificats.Texte();
        dialogue->Filter = u"Certificat et clé privée (*.pem)|*.pem";
        if (!dialogue->Execute()) return;
        fichier = dialogue->FileName();
    }
    // Set beforehand so that the message has a value even if the helper did not start: it then
    // shows code 0 unless the launcher wrote another.
    uint32_t code = 0;
    bool lance = false;
    const auto& lancer = ActionsExternes().LancerImportEleve;
    if (lancer) {
        lance = lancer(fichier, this, FAttente.Get(), code);
    } else {
        const String assistant = CheminAssistantImport();
        // Checked before elevation is asked for, so that an absent helper is reported by its path
        // and not as a failed run.
        if (!plateforme::EstExecutable(assistant)) {
            I_MessageSimple::MessageInformation(Format(RS_ImportImpossible_S, {assistant}),
                                                String());
            return;
        }
        // pkexec gets the helper and the file as two words: no shell, no console as root.
        lance = ProcessusExterne::LancerEtAttendre(
            u"pkexec", EnMotLigneDeCommande(assistant) + u" " + EnMotLigneDeCommande(fichier),
            String(), String(), true, 0, false, this, code, FAttente.Get(), 0);
    }
    // Started and ended with 0 is the one success. If the user dismisses pkexec's password dialog,
    // it exits with 126 and the message shows that code.
    if (!lance || code != 0)
        I_MessageSimple::MessageInformation(Format(RS_ImportEchoue_D, {int32_t(code)}), String());
    Actualiser();
}

void TFrameASDelegationAuthentification::btnAideCertificatClick(TObject*) {
    if (FMonsieurFiche) FMonsieurFiche->AfficherFiche(u"MFicheCertificatAdfs");
}
