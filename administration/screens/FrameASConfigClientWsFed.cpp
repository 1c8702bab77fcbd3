/*
 * Edits the claim chosen for each user attribute and the group values that designate each kind of
 * user. Creation builds six fixed claim rows, then InitialiserFrame adds one row per entry of
 * FProfils, sets the captions and lays everything out. Charger keeps a full copy of the settings
 * and fills the controls; Lire starts from that copy and overwrites what the controls show. The
 * check box and the group claim together decide what is enabled, through AppliquerActivation,
 * which runs after each change to either.
 */
#include "administration/screens/FrameASConfigClientWsFed.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/text/ChainesStd.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TFrameASConfigClientWsFed, TKtSkinFrame)

namespace {

using namespace FrameASConfigClientWsFed;

KT_CHAINE_RESSOURCE(RS_IdentifiantUnique, u"Identifiant unique");
KT_CHAINE_RESSOURCE(RS_Nom, u"Nom");
KT_CHAINE_RESSOURCE(RS_Prenom, u"Prénom");
KT_CHAINE_RESSOURCE(RS_DateNaissance, u"Date de naissance");
KT_CHAINE_RESSOURCE(RS_CodePostal, u"Code postal");
KT_CHAINE_RESSOURCE(RS_GroupeUtilisateur, u"Groupe utilisateur");
KT_CHAINE_RESSOURCE(RS_RechercheParIdentite, u"Recherche par identité");
KT_CHAINE_RESSOURCE(RS_PersonnalisationValeurs, u"Personnalisation des valeurs de l'attribut %s");

constexpr int32_t KLargeurFrame = 560;
constexpr int32_t KHauteurSaisie = 22;
constexpr int32_t KLargeurBouton = 28;
// The top of each claim row's edit; the check box sits between the identifier and the rest.
constexpr int32_t KHautsLignes[KNombreAttributsUtilisateurWsFed] = {8, 60, 86, 112, 138, 164};
// Falls between the first row, whose edit spans 8 to 30, and the second, which starts at 60.
constexpr int32_t KHautCheckBox = 36;
constexpr int32_t KHautGroupes = 192;

// Its design at 96 dpi: the six claim rows are made here, laid out at creation.
void RessourceFrameASConfigClientWsFed(TFrameASConfigClientWsFed& AFrame) {
    using plateforme::EnfantFiche;
    OuvrirFiche(AFrame, {.Size = TSize{KLargeurFrame, TFrameASConfigClientWsFed::KHauteurMinimale},
                         .MinSize = TSize{0, TFrameASConfigClientWsFed::KHauteurMinimale}});
    AFrame.SetParentColor(true);
    // The first three members are references to the frame's own pointers, so assigning through a
    // const Ligne still stores the created control in the frame.
    struct Ligne {
        TKtLabel*& Label;
        TKtEdit*& Edit;
        TKtButton*& Bouton;
        const Char* NomLabel;
        const Char* NomEdit;
        const Char* NomBouton;
    };
    // The order must follow KHautsLignes, entry by entry, as the same index picks the top of the
    // row.
    const Ligne lignes[] = {
        {AFrame.lblIdentifiantUnique, AFrame.edtClaimIdentifiantUnique,
         AFrame.btnClaimIdentifiantUnique, u"lblIdentifiantUnique", u"edtClaimIdentifiantUnique",
         u"btnClaimIdentifiantUnique"},
        {AFrame.lblNom, AFrame.edtClaimNom, AFrame.btnClaimNom, u"lblNom", u"edtClaimNom",
         u"btnClaimNom"},
        {AFrame.lblPrenom, AFrame.edtClaimPrenom, AFrame.btnClaimPrenom, u"lblPrenom",
         u"edtClaimPrenom", u"btnClaimPrenom"},
        {AFrame.lblDateNaissance, AFrame.edtClaimDateNaissance, AFrame.btnClaimDateNaissance,
         u"lblDateNaissance", u"edtClaimDateNaissance", u"btnClaimDateNaissance"},
        {AFrame.lblCodePostal, AFrame.edtClaimCodePostal, AFrame.btnClaimCodePostal,
         u"lblCodePostal", u"edtClaimCodePostal", u"btnClaimCodePostal"},
        {AFrame.lblGroupe, AFrame.edtClaimGroupe, AFrame.btnClaimGroupe, u"lblGroupe",
         u"edtClaimGroupe", u"btnClaimGroupe"},
    };
    for (size_t i = 0; i < std::size(lignes); ++i) {
        const Ligne& l = lignes[i];
        const int32_t haut = KHautsLignes[i];
        l.Label = EnfantFiche<TKtLabel>(AFrame, &AFrame, l.NomLabel, KMarge, haut + 3, 120, 16);
        // With automatic sizing off, the width that Disposer computes for the label column stays
        // in force.
        l.Label->SetAutoSize(false);
        l.Edit = EnfantFiche<TKtEdit>(AFrame, &AFrame, l.NomEdit, 144, haut, 370, KHauteurSaisie);
        l.Edit->SetReadOnly(true);
        l.Edit->SetAnchors({akLeft, akTop, akRight});
        l.Bouton = EnfantFiche<TKtButton>(AFrame, &AFrame, l.NomBouton,
                                          KLargeurFrame - KMarge - KLargeurBouton, haut,
                                          KLargeurBouton, KHauteurSaisie);
        l.Bouton->SetAnchors({akTop, akRight});
        l.Bouton->SetAutoSize(false);
        l.Bouton->SetCaption(u"...");
        // Created between the first and second rows, so that the creation order follows the order
        // on screen.
        if (i == 0)
            AFrame.chkRechercheParIdentite = EnfantFiche<TKtCheckBox>(
                AFrame, &AFrame, u"chkRechercheParIdentite", KMarge, KHautCheckBox, 300, 17);
    }
    // At design size the box is 560 - 12 = 548 wide and 381 - 192 - 6 = 183 high. It is anchored
    // on four sides, so it takes up the extra height of the frame.
    AFrame.grpGroupes = EnfantFiche<TKtGroupBox>(
        AFrame, &AFrame, u"grpGroupes", KMarge, KHautGroupes, KLargeurFrame - 2 * KMarge,
        TFrameASConfigClientWsFed::KHauteurMinimale - KHautGroupes - KMarge);
    AFrame.grpGroupes->SetAnchors({akLeft, akTop, akRight, akBottom});
}

int32_t LargeurTexte(TKtLabel* ALabel) {
    return TKtRetaillageObjet::LargeurTexteSelonPolice(ALabel->Font(), ALabel->Caption());
}

} // namespace

KT_RESSOURCE_FICHE(TFrameASConfigClientWsFed, RessourceFrameASConfigClientWsFed)

namespace FrameASConfigClientWsFed {

// Example with AEspace 560, a widest label of 120 and a reserve of 34: place is 560 - 34 - 24 -
// 100 = 402, so the labels keep 120, the edit starts at 18 + 120 = 138 and is 560 - 34 - 138 - 6 =
// 382 wide. It ends at 520, one margin before a button placed at 526.
TypeColonnes CalculerColonnes(int32_t AEspace, int32_t ALibelleLePlusLarge, int32_t AReserve) {
    // Label and edit each keep a margin on both sides.
    const int32_t place = AEspace - AReserve - 4 * KMarge - KMinSaisie;
    TypeColonnes c;
    // Labels give way before the edit does: with AEspace 200 and a reserve of 34, place is 42, the
    // labels are cut to 42 and the edit keeps exactly 100. The outer max covers a negative place
    // in a very narrow frame.
    c.LargeurLibelles = std::max(0, std::min(ALibelleLePlusLarge, place));
    c.GaucheSaisie = 3 * KMarge + c.LargeurLibelles;
    // Once the labels are down to 0 the edit shrinks in turn, and it stops at 0 rather than going
    // negative.
    c.LargeurSaisie = std::max(0, AEspace - AReserve - c.GaucheSaisie - KMarge);
    return c;
}

} // namespace FrameASConfigClientWsFed

TFrameASConfigClientWsFed::TFrameASConfigClientWsFed(
    TComponent* AOwner, const std::vector<TypeProfilUtilisateur>& AProfils,
    const std::vector<const TChaineRessource*>& ALibelles)
    : TKtSkinFrame(AOwner), FProfils(AProfils), FLibelles(ALibelles) {
    // Gives both vectors the same length: absent labels become null, which CreerLignesProfils
    // tests for, and surplus ones are dropped.
    FLibelles.resize(FProfils.size(), nullptr);
}

TFrameASConfigClientWsFed::~TFrameASConfigClientWsFed() = default;

void TFrameASConfigClientWsFed::InitialiserFrame() {
    // The kinds' rows must exist before Disposer, which measures their labels, and before Charger,
    // which indexes their edits.
    CreerLignesProfils();
    // Indexed by attribute value, in the same order as the tables of LabelLigne, EditLigne and
    // BoutonLigne.
    const TChaineRessource* captions[] = {
        &RS_IdentifiantUnique, &RS_Nom,        &RS_Prenom,
        &RS_DateNaissance,     &RS_CodePostal, &RS_GroupeUtilisateur};
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i) {
        const auto a = TypeAttributUtilisateurWsFed(i);
        LabelLigne(a)->SetCaption(*captions[i]);
        // One handler serves the six buttons; the tag tells btnClaimClick which row was clicked.
        BoutonLigne(a)->Tag = intptr_t(i);
        BoutonLigne(a)->OnClick = [this](TObject* S) { btnClaimClick(S); };
        TListeRevendications::AfficherAucune(EditLigne(a));
    }
    chkRechercheParIdentite->SetCaption(RS_RechercheParIdentite);
    chkRechercheParIdentite->OnClick = [this](TObject* S) { chkRechercheParIdentiteClick(S); };
    grpGroupes->SetCaption(Format(RS_PersonnalisationValeurs, {RS_GroupeUtilisateur.Texte()}));
    // Comes after the captions are set, because the column widths are measured from their text.
    Disposer();
    AppliquerActivation();
}

// Creates one label and one edit per kind of user, without bounds: Disposer places them
// afterwards. FLabelsProfils and FEditsProfils grow in step with FProfils, so one index serves all
// three vectors. The method appends without clearing, so it must run once only.
void TFrameASConfigClientWsFed::CreerLignesProfils() {
    for (size_t i = 0; i < FProfils.size(); ++i) {
        const TypeProfilUtilisateur p = FProfils[i];
        auto* label = Creer<TKtLabel>(this);
        label->SetName(GetEnumName(TypeInfo<TypeProfilUtilisateur>(), p));
        label->SetParent(grpGroupes);
        label->SetAutoSize(false);
        label->SetAlignment(taRightJustify);
        // A kind without a label resource gets an empty text instead of a null dereference.
        label->SetCaption(
            ChainesStd::LibelleAvecDeuxPoints(FLibelles[i] ? FLibelles[i]->Texte() : String()));
        auto* edit = Creer<TKtEdit>(this);
        edit->SetParent(grpGroupes);
        edit->Tag = intptr_t(p);
        edit->SetAnchors({akLeft, akTop, akRight});
        edit->SetTabOrder(int32_t(i));
        FLabelsProfils.push_back(label);
        FEditsProfils.push_back(edit);
    }
}

void TFrameASConfigClientWsFed::Disposer() {
    // The claim rows across the frame, the browse button set aside on the right.
    int32_t plusLarge = 0;
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i)
        plusLarge = std::max(plusLarge, LargeurTexte(LabelLigne(TypeAttributUtilisateurWsFed(i))));
    // The reserve is the button plus the margin to its right, 28 + 6 = 34.
    const TypeColonnes lignes = CalculerColonnes(ClientWidth(), plusLarge, KLargeurBouton + KMarge);
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i) {
        const auto a = TypeAttributUtilisateurWsFed(i);
        TKtEdit* e = EditLigne(a);
        // Only the horizontal layout changes here: the edit's top set at creation is reused, and
        // the label sits 3 pixels lower to line up with the text.
        LabelLigne(a)->SetBounds(KMarge, e->Top() + 3, lignes.LargeurLibelles, 16);
        e->SetBounds(lignes.GaucheSaisie, e->Top(), lignes.LargeurSaisie, e->Height());
        BoutonLigne(a)->SetLeft(ClientWidth() - KMarge - KLargeurBouton);
    }
    // The kinds of user in the group box, under a right-aligned label column.
    plusLarge = 0;
    for (TKtLabel* l : FLabelsProfils)
        plusLarge = std::max(plusLarge, LargeurTexte(l));
    // No button in these rows, hence a reserve of 0. The label column is computed apart from that
    // of the claim rows.
    const TypeColonnes profils = CalculerColonnes(grpGroupes->ClientWidth(), plusLarge, 0);
    for (size_t i = 0; i < FLabelsProfils.size(); ++i) {
        // Rows are 26 pixels apart: row 2 has its label at 24 + 52 = 76 and its edit at 73.
        const int32_t haut = HautLigneProfil(int32_t(i));
        FLabelsProfils[i]->SetBounds(KMarge, haut, profils.LargeurLibelles, 16);
        FEditsProfils[i]->SetBounds(profils.GaucheSaisie, haut - 3, profils.LargeurSaisie,
                                    KHauteurSaisie);
    }
}

void TFrameASConfigClientWsFed::Charger(const TypeParametresWsFed& AParametres) {
    // The whole structure is kept, so Lire can hand back unchanged the settings that have no
    // control here.
    FParametres = AParametres;
    const TypeParamAuthWsFed& p = AParametres.ParamAuthWsFed;
    // The list must be loaded before the rows are filled, since each stored URI is looked up in
    // it.
    FRevendications.Charger(p.Claims);
    // Set without firing OnClick; the enabling rule is applied once at the end, when the group
    // claim is in place too.
    KtRadioCheck::SetCheckedSansEvenement(chkRechercheParIdentite, p.RechercheParIdentite);
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i) {
        const auto a = TypeAttributUtilisateurWsFed(i);
        // Position 0 is treated as no claim, so an attribute whose URI is not found in the list
        // shows the empty display.
        const size_t position = FRevendications.PositionUri(p.NamespacesAttributs[a]);
        if (position > 0)
            TListeRevendications::Afficher(EditLigne(a), FRevendications.Entree(position));
        else
            TListeRevendications::AfficherAucune(EditLigne(a));
    }
    for (size_t i = 0; i < FProfils.size(); ++i)
        FEditsProfils[i]->SetText(
            Type_ParamAuthWsFed::ValeursEnChaine(p.FiltresGroupes[FProfils[i]].Valeurs));
    // Last, because it reads both the check box and the group edit filled above.
    AppliquerActivation();
}

// Works on a copy and leaves FParametres as loaded, so it can be called repeatedly. Disabled rows
// are read like the others: clearing the check box does not drop the claims shown.
TypeParametresWsFed TFrameASConfigClientWsFed::Lire() const {
    TypeParametresWsFed r = FParametres;
    TypeParamAuthWsFed& p = r.ParamAuthWsFed;
    p.RechercheParIdentite = chkRechercheParIdentite->Checked();
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i) {
        const auto a = TypeAttributUtilisateurWsFed(i);
        p.NamespacesAttributs[a] = TListeRevendications::UriAffichee(EditLigne(a));
    }
    // If a kind appeared twice in FProfils, its last edit would win, as both write to the same
    // entry.
    for (size_t i = 0; i < FProfils.size(); ++i)
        p.FiltresGroupes[FProfils[i]].Valeurs =
            Type_ParamAuthWsFed::ChaineEnValeurs(FEditsProfils[i]->Text());
    return r;
}

void TFrameASConfigClientWsFed::btnClaimClick(TObject* Sender) {
    auto* bouton = dynamic_cast<TKtButton*>(Sender);
    // The tag is checked before it becomes an enum value, because the row accessors index their
    // tables without a bounds test.
    if (!bouton || bouton->Tag < 0 || size_t(bouton->Tag) >= KNombreAttributsUtilisateurWsFed)
        return;
    const auto a = TypeAttributUtilisateurWsFed(bouton->Tag);
    TKtEdit* edit = EditLigne(a);
    // The second argument sets the identifier row apart: it is false there and true for the five
    // others.
    const int32_t choix =
        FRevendications.Choisir(LabelLigne(a)->Caption(), a != auwfIdentifiantUnique,
                                TListeRevendications::UriAffichee(edit), bouton);
    if (choix < 0) return;
    TListeRevendications::Afficher(edit, FRevendications.Entree(size_t(choix)));
    // The group claim is the only one of the six on which the enabling rule depends.
    if (a == auwfGroupe) AppliquerActivation();
}

void TFrameASConfigClientWsFed::chkRechercheParIdentiteClick(TObject*) {
    AppliquerActivation();
}

// The identifier row is left alone, as the loop starts at auwfNom. The other five rows follow the
// check box. The group values also need a group claim: with the box ticked and no claim in
// edtClaimGroupe, the rows are enabled but grpGroupes is not.
void TFrameASConfigClientWsFed::AppliquerActivation() {
    const bool identite = chkRechercheParIdentite->Checked();
    for (size_t i = auwfNom; i < KNombreAttributsUtilisateurWsFed; ++i) {
        const auto a = TypeAttributUtilisateurWsFed(i);
        LabelLigne(a)->SetEnabled(identite);
        EditLigne(a)->SetEnabled(identite);
        BoutonLigne(a)->SetEnabled(identite);
    }
    grpGroupes->SetEnabled(identite && !TListeRevendications::UriAffichee(edtClaimGroupe).empty());
}

// The table is indexed by the enum value, so its order must follow the enum, as in the two
// accessors below. It is built at each call from the current pointers, hence usable only once the
// controls exist.
TKtLabel* TFrameASConfigClientWsFed::LabelLigne(TypeAttributUtilisateurWsFed AAttribut) const {
    TKtLabel* const labels[] = {lblIdentifiantUnique, lblNom,        lblPrenom,
                                lblDateNaissance,     lblCodePostal, lblGroupe};
    return labels[AAttribut];
}

TKtEdit* TFrameASConfigClientWsFed::EditLigne(TypeAttributUtilisateurWsFed AAttribut) const {
    TKtEdit* const edits[] = {edtClaimIdentifiantUnique, edtClaimNom,        edtClaimPrenom,
                              edtClaimDateNaissance,     edtClaimCodePostal, edtClaimGroupe};
    return edits[AAttribut];
}

TKtButton* TFrameASConfigClientWsFed::BoutonLigne(TypeAttributUtilisateurWsFed AAttribut) const {
    TKtButton* const boutons[] = {btnClaimIdentifiantUnique, btnClaimNom,        btnClaimPrenom,
                                  btnClaimDateNaissance,     btnClaimCodePostal, btnClaimGroupe};
    return boutons[AAttribut];
}

// Finds the kind's rank in FProfils and uses it in FEditsProfils. The first match is returned if a
// kind is listed twice.
TKtEdit* TFrameASConfigClientWsFed::EditProfil(TypeProfilUtilisateur AProfil) const {
    for (size_t i = 0; i < FProfils.size(); ++i)
        if (FProfils[i] == AProfil) return FEditsProfils[i];
    return nullptr;
}

TKtLabel* TFrameASConfigClientWsFed::LabelProfil(TypeProfilUtilisateur AProfil) const {
    for (size_t i = 0; i < FProfils.size(); ++i)
        if (FProfils[i] == AProfil) return FLabelsProfils[i];
    return nullptr;
}
