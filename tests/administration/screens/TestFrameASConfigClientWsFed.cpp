// The WS-Federation claims frame: the rows made for the kinds of user given, the layout
// arithmetic of both column sets, the loading and reading back of claims and group values
// (unknown claims, ";" lists), the enabling rule, and the claim picker of each row.

#include "administration/screens/FrameASConfigClientWsFed.h"

#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/Type_ParamAuthCas.h"
#include "administration/screens/FicheAS_ConfigClientWsFed.h"
#include "platform/rtl/Chaines.h"
#include "tests/administration/screens/EssaisIdentificationUtilisateurs.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace FrameASConfigClientWsFed;

// Kinds the frame is built for, in row order. puPersonnelsTechniques is left out on purpose, so
// that the tests can check a kind with no edit: EditProfil gives null for it and its values pass
// through unchanged.
const std::vector<TypeProfilUtilisateur> kProfils{puProfesseurs, puEleves,
                                                  puParents,     puMaitresDeStage,
                                                  puInspecteurs, puPersonnelsAdministratifs};
// Captions paired with kProfils by position: entry i names the kind at entry i, so both lists must
// be extended or reordered together.
const std::vector<const TChaineRessource*> kLibelles{
    &RS_ProfilProfesseurs,    &RS_ProfilEleves,      &RS_ProfilParents,
    &RS_ProfilMaitresDeStage, &RS_ProfilInspecteurs, &RS_ProfilPersonnels};

// The order matters, because the picker tests choose by index. "Prénom usuel" is entry 2 in the
// identifier's list, but entry 3 in the other rows, where "no claim" comes first.
const std::vector<TypeClaim> kClaims{{u"urn:id", u"Identifiant"},
                                     {u"urn:nom", u"Nom de famille"},
                                     {u"urn:prenom", u"Prénom usuel"},
                                     {u"urn:groupe", u"Groupe"}};

// Parameters that cover the awkward cases as well as the plain ones: an attribute bound to a URI
// absent from kClaims, two attributes with no URI set, group values out of alphabetical order, and
// values for a kind that has no row.
TypeParametresWsFed Parametres() {
    TypeParametresWsFed p;
    p.Nom = u"Fédération";
    p.UrlDeService = u"https://sp.essai/wsfed";
    TypeParamAuthWsFed& a = p.ParamAuthWsFed;
    a.Claims = kClaims;
    a.RechercheParIdentite = true;
    a.NamespacesAttributs[auwfIdentifiantUnique] = u"urn:id";
    a.NamespacesAttributs[auwfNom] = u"urn:nom";
    // Not among kClaims: the row must load as "no claim", and the URI is then lost when the frame
    // is read back.
    a.NamespacesAttributs[auwfPrenom] = u"urn:inconnu";
    a.NamespacesAttributs[auwfGroupe] = u"urn:groupe";
    // Given unsorted, so the tests can tell the displayed order (as loaded) from the order read
    // back (sorted).
    a.FiltresGroupes[puProfesseurs].Valeurs = {u"prof", u"enseignant"};
    a.FiltresGroupes[puEleves].Valeurs = {u"eleve"};
    a.FiltresGroupes[puPersonnelsTechniques].Valeurs = {u"agent"};
    return p;
}

class FrameConfigClientWsFed : public essais::IdentificationEssai {
protected:
    // The base set-up comes first, since the form is created on principale_. The frame needs the
    // form in its turn, and SetFrame then installs it there.
    void SetUp() override {
        IdentificationEssai::SetUp();
        fiche_ = Creer<TFicheAS_ConfigClientWsFed>(principale_);
        frame_ = Creer<TFrameASConfigClientWsFed>(fiche_, kProfils, kLibelles);
        fiche_->SetFrame(frame_);
    }
    // Goes in the reverse order of SetUp: the form is released before the base fixture is torn
    // down. The frame, created with the form as its first argument, gets no Free of its own.
    void TearDown() override {
        fiche_->Free();
        IdentificationEssai::TearDown();
    }
    TKtEdit* Edit(TypeAttributUtilisateurWsFed A) const { return frame_->EditLigne(A); }

    TFicheAS_ConfigClientWsFed* fiche_ = nullptr;
    TFrameASConfigClientWsFed* frame_ = nullptr;
};

// The label column and the edits' place for a width, a widest text and a reserve on the
// right.
TEST(ColonnesConfigClientWsFed, Calcul) {
    struct Cas {
        const char* Nom;
        int32_t Espace, PlusLarge, Reserve;
        TypeColonnes Attendu;
    };
    // The expected numbers follow one rule: label width is the widest text, capped at space -
    // reserve - 124 and never below 0; the edit starts 18 after that width and stops 6 short of
    // the space left. For 300, 250, 34 the cap is 142, so the edit starts at 160 and gets 300 - 34
    // - 160 - 6 = 100. With 100, 50, 0 the cap would be -24, so the label gets 0 and the edit 76,
    // below the usual 100.
    const Cas cas[] = {
        {"text fits", 548, 150, 0, {150, 168, 374}},
        {"text too wide: 100 left for the edit", 300, 250, 0, {176, 194, 100}},
        {"button set aside", 560, 120, 34, {120, 138, 382}},
        {"text too wide with a button", 300, 250, 34, {142, 160, 100}},
        {"no room at all", 100, 50, 0, {0, 18, 76}},
        {"no text", 400, 0, 0, {0, 18, 376}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TypeColonnes r = CalculerColonnes(c.Espace, c.PlusLarge, c.Reserve);
        EXPECT_EQ(c.Attendu.LargeurLibelles, r.LargeurLibelles);
        EXPECT_EQ(c.Attendu.GaucheSaisie, r.GaucheSaisie);
        EXPECT_EQ(c.Attendu.LargeurSaisie, r.LargeurSaisie);
    }
}

// Checks the frame as built, before any Charger: each claim row must already show the "do not
// read" text, rather than stay blank until parameters arrive.
TEST_F(FrameConfigClientWsFed, Creation) {
    EXPECT_GE(frame_->Height(), TFrameASConfigClientWsFed::KHauteurMinimale);
    // The minimum is also set as a size constraint, not just met by the initial height.
    EXPECT_EQ(TFrameASConfigClientWsFed::KHauteurMinimale, frame_->Constraints()->MinHeight());
    const char16_t* captions[] = {u"Identifiant unique", u"Nom",         u"Prénom",
                                  u"Date de naissance",  u"Code postal", u"Groupe utilisateur"};
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i) {
        const auto a = TypeAttributUtilisateurWsFed(i);
        EXPECT_EQ(captions[i], frame_->LabelLigne(a)->Caption());
        // The button's Tag carries the attribute's number, which is what tells one row's button
        // from another.
        EXPECT_EQ(intptr_t(i), frame_->BoutonLigne(a)->Tag);
        EXPECT_TRUE(Edit(a)->ReadOnly());
        EXPECT_EQ(u"Ne pas lire cet attribut", Edit(a)->Text());
    }
    EXPECT_EQ(u"Recherche par identité", frame_->chkRechercheParIdentite->Caption());
    EXPECT_EQ(u"Personnalisation des valeurs de l'attribut Groupe utilisateur",
              frame_->grpGroupes->Caption());
    const char16_t* profils[] = {u"Enseignants :",
                                 u"Élèves :",
                                 u"Parents :",
                                 u"Entreprise (Maîtres de stage) :",
                                 u"Académie (Inspecteurs pédagogiques) :",
                                 u"Vie Scolaire ou Direction (Personnels) :"};
    const char16_t* noms[] = {u"puProfesseurs",    u"puEleves",      u"puParents",
                              u"puMaitresDeStage", u"puInspecteurs", u"puPersonnelsAdministratifs"};
    for (size_t i = 0; i < kProfils.size(); ++i) {
        TKtLabel* l = frame_->LabelProfil(kProfils[i]);
        TKtEdit* e = frame_->EditProfil(kProfils[i]);
        // Stops the test here if a row is missing, because the lines below dereference both
        // pointers.
        ASSERT_TRUE(l && e);
        EXPECT_EQ(profils[i], l->Caption());
        // The label's component name is the spelling of the enumerator, so renaming an enumerator
        // or its label breaks this check.
        EXPECT_EQ(noms[i], l->Name());
        EXPECT_FALSE(l->AutoSize());
        EXPECT_EQ(taRightJustify, l->Alignment());
        EXPECT_EQ(frame_->grpGroupes, l->Parent());
        EXPECT_EQ(frame_->grpGroupes, e->Parent());
        // Tag holds the kind's enumeration value, whereas the tab order below is its position in
        // kProfils; the two must not be mixed up.
        EXPECT_EQ(intptr_t(kProfils[i]), e->Tag);
        EXPECT_EQ(int32_t(i), e->TabOrder());
        EXPECT_EQ((TAnchors{akLeft, akTop, akRight}), e->Anchors());
    }
    // A kind not handed to the constructor yields null, so callers must test the result before
    // using it.
    EXPECT_EQ(nullptr, frame_->EditProfil(puPersonnelsTechniques));
}

// The kinds' rows step down the box with one label column; the claim rows keep their
// buttons at the right edge.
TEST_F(FrameConfigClientWsFed, Disposition) {
    // Widths are taken from the box's client area, because the rows are its children and are
    // placed in its coordinates.
    const int32_t espace = frame_->grpGroupes->ClientWidth();
    int32_t plusLarge = 0;
    for (const TypeProfilUtilisateur p : kProfils) {
        TKtLabel* l = frame_->LabelProfil(p);
        // Each caption is measured with its own label's font, so the expected column follows the
        // fonts present on the machine instead of a fixed number.
        plusLarge = std::max(plusLarge,
                             TKtRetaillageObjet::LargeurTexteSelonPolice(l->Font(), l->Caption()));
    }
    // The reserve is 0 because the kinds' rows have no button at their right.
    const TypeColonnes colonnes = CalculerColonnes(espace, plusLarge, 0);
    EXPECT_GT(colonnes.LargeurLibelles, 0);
    for (size_t i = 0; i < kProfils.size(); ++i) {
        SCOPED_TRACE(i);
        TKtLabel* l = frame_->LabelProfil(kProfils[i]);
        TKtEdit* e = frame_->EditProfil(kProfils[i]);
        // Rows are 26 pixels apart from 24: the six kinds sit at 24, 50, 76, 102, 128 and 154. The
        // edit starts 3 pixels higher than its label.
        EXPECT_EQ(24 + 26 * int32_t(i), l->Top());
        EXPECT_EQ(l->Top() - 3, e->Top());
        EXPECT_EQ(KMarge, l->Left());
        EXPECT_EQ(colonnes.LargeurLibelles, l->Width());
        EXPECT_EQ(colonnes.GaucheSaisie, e->Left());
        EXPECT_EQ(espace - KMarge, e->Left() + e->Width());
        // Guards the box height: adding a kind adds 26 pixels of rows, and the last edit must
        // still fit inside.
        EXPECT_LE(e->Top() + e->Height(), frame_->grpGroupes->ClientHeight());
    }
    // The first row's edit serves as the reference for the shared left edge of the claim edits.
    TKtEdit* premier = Edit(auwfIdentifiantUnique);
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i) {
        SCOPED_TRACE(i);
        const auto a = TypeAttributUtilisateurWsFed(i);
        EXPECT_EQ(taLeftJustify, frame_->LabelLigne(a)->Alignment());
        EXPECT_EQ(premier->Left(), Edit(a)->Left());
        // From left to right: edit, one margin, button, one margin, frame edge. This check and the
        // next one fix the whole right side of the row.
        EXPECT_EQ(Edit(a)->Left() + Edit(a)->Width() + KMarge, frame_->BoutonLigne(a)->Left());
        TKtButton* b = frame_->BoutonLigne(a);
        EXPECT_EQ(frame_->ClientWidth() - KMarge, b->Left() + b->Width());
        EXPECT_LT(frame_->LabelLigne(a)->Left() + frame_->LabelLigne(a)->Width(), Edit(a)->Left());
    }
}

// The host fits the 381-pixel frame above its buttons, the frame then filling it.
TEST_F(FrameConfigClientWsFed, HoteALaTailleDeLaFrame) {
    EXPECT_EQ(fiche_, frame_->Parent());
    EXPECT_EQ(alClient, frame_->Align());
    EXPECT_GE(frame_->Height(), TFrameASConfigClientWsFed::KHauteurMinimale);
    // The frame's bottom may touch the button panel but not run under it.
    EXPECT_LE(frame_->Top() + frame_->Height(), fiche_->PanelBoutons->Top());
    EXPECT_EQ(560, frame_->Width());
    EXPECT_EQ(u"Identification des utilisateurs", fiche_->Caption());
}

// Loads, edits two group texts, then reads back, so that both the values changed on screen and
// those left alone are checked in one pass.
TEST_F(FrameConfigClientWsFed, ChargerEtLire) {
    frame_->Charger(Parametres());
    struct Ligne {
        TypeAttributUtilisateurWsFed Attribut;
        const char16_t* Texte;
        const char16_t* Hint;
        bool HintMontre;
    };
    const Ligne lignes[] = {
        {auwfIdentifiantUnique, u"Identifiant", u"urn:id", true},
        {auwfNom, u"Nom de famille", u"urn:nom", true},
        // A claim the metadata no longer lists.
        {auwfPrenom, u"Ne pas lire cet attribut", u"", false},
        {auwfDateNaissance, u"Ne pas lire cet attribut", u"", false},
        {auwfCodePostal, u"Ne pas lire cet attribut", u"", false},
        {auwfGroupe, u"Groupe", u"urn:groupe", true},
    };
    // The edit shows the claim's description while its hint holds the URI. A row without a claim
    // has an empty hint that is not shown.
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(int(l.Attribut));
        EXPECT_EQ(l.Texte, Edit(l.Attribut)->Text());
        EXPECT_EQ(l.Hint, Edit(l.Attribut)->Hint());
        EXPECT_EQ(l.HintMontre, Edit(l.Attribut)->ShowHint());
    }
    EXPECT_TRUE(frame_->chkRechercheParIdentite->Checked());
    // Loaded values are joined with ";" in their stored order; sorting shows only in what Lire
    // returns.
    EXPECT_EQ(u"prof;enseignant", frame_->EditProfil(puProfesseurs)->Text());
    EXPECT_EQ(u"eleve", frame_->EditProfil(puEleves)->Text());
    EXPECT_EQ(u"", frame_->EditProfil(puParents)->Text());

    // Splitting on ";" and trimming gives "b", "a", "" and "a"; the empty piece is dropped, the
    // double merged and the rest sorted, which leaves "a", "b".
    frame_->EditProfil(puParents)->SetText(u" b ; a;; a ");
    // An emptied edit must give an empty list, neither a list holding one empty string nor the
    // "eleve" loaded before.
    frame_->EditProfil(puEleves)->SetText(u"");
    const TypeParametresWsFed r = frame_->Lire();
    const TypeParamAuthWsFed& a = r.ParamAuthWsFed;
    EXPECT_EQ(u"urn:id", a.NamespacesAttributs[auwfIdentifiantUnique]);
    EXPECT_EQ(u"urn:nom", a.NamespacesAttributs[auwfNom]);
    // The unknown URI is not preserved: loading and reading back without touching the row clears
    // it.
    EXPECT_EQ(u"", a.NamespacesAttributs[auwfPrenom]);
    EXPECT_EQ(u"urn:groupe", a.NamespacesAttributs[auwfGroupe]);
    // This edit was not touched, yet its values come back sorted: reading rebuilds the list from
    // the text.
    EXPECT_EQ((std::vector<String>{u"enseignant", u"prof"}),
              a.FiltresGroupes[puProfesseurs].Valeurs);
    EXPECT_EQ((std::vector<String>{u"a", u"b"}), a.FiltresGroupes[puParents].Valeurs);
    EXPECT_TRUE(a.FiltresGroupes[puEleves].Valeurs.empty());
    // A kind without an edit and what the frame does not show come back as loaded.
    EXPECT_EQ((std::vector<String>{u"agent"}), a.FiltresGroupes[puPersonnelsTechniques].Valeurs);
    EXPECT_EQ(u"Fédération", r.Nom);
    EXPECT_EQ(u"https://sp.essai/wsfed", r.UrlDeService);
    EXPECT_EQ(4u, a.Claims.size());
    EXPECT_TRUE(a.RechercheParIdentite);
}

// The identity rows follow the check box; the group values also need a group claim. Their
// contents stay and are read back.
TEST_F(FrameConfigClientWsFed, Activation) {
    struct Cas {
        const char* Nom;
        bool Recherche;
        const char16_t* Groupe;
        bool Identite, Groupes;
    };
    const Cas cas[] = {
        {"search with a group claim", true, u"urn:groupe", true, true},
        {"search without a group claim", true, u"", true, false},
        {"no search, a group claim", false, u"urn:groupe", false, false},
        {"nothing", false, u"", false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeParametresWsFed p = Parametres();
        p.ParamAuthWsFed.RechercheParIdentite = c.Recherche;
        p.ParamAuthWsFed.NamespacesAttributs[auwfGroupe] = c.Groupe;
        // Reloading the same frame for each case also checks that a state left by the previous
        // case is undone.
        frame_->Charger(p);
        EXPECT_TRUE(frame_->LabelLigne(auwfIdentifiantUnique)->Enabled());
        EXPECT_TRUE(Edit(auwfIdentifiantUnique)->Enabled());
        EXPECT_TRUE(frame_->BoutonLigne(auwfIdentifiantUnique)->Enabled());
        // Starts after the identifier, which stays enabled in all four cases; this relies on
        // auwfIdentifiantUnique coming before auwfNom in the enumeration.
        for (size_t i = auwfNom; i < KNombreAttributsUtilisateurWsFed; ++i) {
            const auto a = TypeAttributUtilisateurWsFed(i);
            EXPECT_EQ(c.Identite, frame_->LabelLigne(a)->Enabled()) << i;
            EXPECT_EQ(c.Identite, Edit(a)->Enabled()) << i;
            EXPECT_EQ(c.Identite, frame_->BoutonLigne(a)->Enabled()) << i;
        }
        EXPECT_EQ(c.Groupes, frame_->grpGroupes->Enabled());
    }

    // The last case left the search off and no group claim, so the full parameters are loaded
    // again before the box is toggled.
    frame_->Charger(Parametres());
    // The user's click.
    frame_->chkRechercheParIdentite->SetChecked(false);
    EXPECT_FALSE(frame_->chkRechercheParIdentite->Checked());
    EXPECT_FALSE(Edit(auwfNom)->Enabled());
    EXPECT_FALSE(frame_->grpGroupes->Enabled());
    EXPECT_EQ(u"Nom de famille", Edit(auwfNom)->Text());
    // Disabled rows are still read: turning the search off must not erase the claims or group
    // values, so that turning it on again finds them intact.
    const TypeParamAuthWsFed a = frame_->Lire().ParamAuthWsFed;
    EXPECT_FALSE(a.RechercheParIdentite);
    EXPECT_EQ(u"urn:nom", a.NamespacesAttributs[auwfNom]);
    EXPECT_EQ((std::vector<String>{u"enseignant", u"prof"}),
              a.FiltresGroupes[puProfesseurs].Valeurs);
    frame_->chkRechercheParIdentite->SetChecked(true);
    EXPECT_TRUE(Edit(auwfNom)->Enabled());
    EXPECT_TRUE(frame_->grpGroupes->Enabled());
}

// The identifier row offers the claims only; the other rows offer "no claim" first. The
// title names the row, the hints are the URIs, the current claim is the default.
TEST_F(FrameConfigClientWsFed, ChoixDesRevendications) {
    frame_->Charger(Parametres());
    const std::vector<String> descriptions{u"Identifiant", u"Nom de famille", u"Prénom usuel",
                                           u"Groupe"};
    const std::vector<String> uris{u"urn:id", u"urn:nom", u"urn:prenom", u"urn:groupe"};

    // The picker opens inside the click, so the answer is given beforehand: index 2, here "Prénom
    // usuel". The record returned describes what the picker offered.
    essais::TChoixVu vu = Choisir(2, [&] { frame_->BoutonLigne(auwfIdentifiantUnique)->Click(); });
    ASSERT_TRUE(vu.Vu);
    EXPECT_EQ(u"Choix de la revendication pour l'attribut : Identifiant unique", vu.Titre);
    EXPECT_EQ(descriptions, vu.Libelles);
    EXPECT_EQ(uris, vu.Hints);
    // The default reflects the row before the choice: urn:id, entry 0 of the claims.
    EXPECT_EQ(std::vector<int32_t>{0}, vu.Defaut);
    EXPECT_EQ(u"Prénom usuel", Edit(auwfIdentifiantUnique)->Text());
    EXPECT_EQ(u"urn:prenom", Edit(auwfIdentifiantUnique)->Hint());

    // Index 0 means "no claim" in this row, not the first claim as in the identifier's.
    vu = Choisir(0, [&] { frame_->BoutonLigne(auwfNom)->Click(); });
    EXPECT_EQ(u"Choix de la revendication pour l'attribut : Nom", vu.Titre);
    std::vector<String> avecAucune{u"Ne pas lire cet attribut"};
    avecAucune.insert(avecAucune.end(), descriptions.begin(), descriptions.end());
    EXPECT_EQ(avecAucune, vu.Libelles);
    EXPECT_EQ(u"", vu.Hints[0]);
    // urn:nom is claim 1, moved to 2 by the "no claim" entry at the top.
    EXPECT_EQ(std::vector<int32_t>{2}, vu.Defaut);
    // "No claim" chosen: its text, its empty hint marked shown, written back empty.
    EXPECT_EQ(u"Ne pas lire cet attribut", Edit(auwfNom)->Text());
    EXPECT_EQ(u"", Edit(auwfNom)->Hint());
    EXPECT_TRUE(Edit(auwfNom)->ShowHint());
    EXPECT_EQ(u"", frame_->Lire().ParamAuthWsFed.NamespacesAttributs[auwfNom]);

    // The group row without a claim closes the group values; a claim opens them again.
    Choisir(0, [&] { frame_->BoutonLigne(auwfGroupe)->Click(); });
    // The enabling rule is applied again after a choice, without a reload; the search box is still
    // checked, so only the missing group claim closes the box.
    EXPECT_FALSE(frame_->grpGroupes->Enabled());
    // "Groupe" is claim 3, so entry 4 once "no claim" is counted.
    Choisir(4, [&] { frame_->BoutonLigne(auwfGroupe)->Click(); });
    EXPECT_TRUE(frame_->grpGroupes->Enabled());
    EXPECT_EQ(u"urn:groupe", Edit(auwfGroupe)->Hint());

    // Closed without a choice: the row stays.
    vu = Choisir(-1, [&] { frame_->BoutonLigne(auwfPrenom)->Click(); });
    EXPECT_TRUE(vu.Vu);
    // The row was loaded with an unknown URI, so the picker proposes "no claim" as the current
    // choice.
    EXPECT_EQ(std::vector<int32_t>{0}, vu.Defaut);
    EXPECT_EQ(u"Ne pas lire cet attribut", Edit(auwfPrenom)->Text());
    // Still false as after loading, unlike the name row above, where actually choosing "no claim"
    // turned it on. This shows that closing the picker did not write to the row.
    EXPECT_FALSE(Edit(auwfPrenom)->ShowHint());
}

// Metadata without claims: nothing to choose for the identifier, only "no claim" elsewhere.
TEST_F(FrameConfigClientWsFed, SansRevendication) {
    TypeParametresWsFed p = Parametres();
    // Only the list of claims is emptied; the attributes keep their URIs, which now match nothing.
    p.ParamAuthWsFed.Claims.clear();
    frame_->Charger(p);
    EXPECT_EQ(u"Ne pas lire cet attribut", Edit(auwfIdentifiantUnique)->Text());
    // Closed although the search is on and a group URI was stored: what counts is a claim found in
    // the list, not the stored text.
    EXPECT_FALSE(frame_->grpGroupes->Enabled());
    essais::TChoixVu vu = Choisir(-1, [&] { frame_->BoutonLigne(auwfIdentifiantUnique)->Click(); });
    EXPECT_TRUE(vu.Libelles.empty());
    // The stored urn:id is not kept either, just like an unknown claim in a longer list.
    EXPECT_EQ(u"", frame_->Lire().ParamAuthWsFed.NamespacesAttributs[auwfIdentifiantUnique]);
    vu = Choisir(0, [&] { frame_->BoutonLigne(auwfCodePostal)->Click(); });
    EXPECT_EQ(std::vector<String>{u"Ne pas lire cet attribut"}, vu.Libelles);
}

// Takes a picture of the loaded frame and has no expectation of its own. The parameters are loaded
// first so that the rows are filled, and the form is hidden again before TearDown frees it.
TEST_F(FrameConfigClientWsFed, Capture) {
    frame_->Charger(Parametres());
    fiche_->Show();
    essais::CapturerEcran("wsfed");
    fiche_->Hide();
}

} // namespace
