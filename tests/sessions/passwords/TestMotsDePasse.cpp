// The password rules: the check against the policy, the rules' HTML compared whole (rows of
// 22 pixels without marks, a green tick or a red cross before each rule after a check), the
// lines each rule set shows, and the policy link that opens only an https address.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Fiches.h"
#include "sessions/passwords/LabelLienPolitiqueMdP.h"
#include "sessions/passwords/UtilitaireMotDePasseFrame.h"
#include "sessions/passwords/ViewerContraintesMotDePasse.h"
#include "tests/sessions/dialogs/EssaisDialoguesSessions.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

namespace {

using ViewerContraintesMotDePasse::TLignesAAfficher;

// The four character rules together. A password such as "Abcdef1!" meets them all, and the rows
// that use this set vary one point around it.
const TypeOptionsGenerationMotDePasse kToutes{
    OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre, OGMDP_AvecAuMoinsUnCaractereSpecial,
    OGMDP_AvecMelangeMinusculeMajuscule};

// Each row gives one password and policy, then the verdict and every output expected from
// VerifContrainte. The same password also goes through DefautSaisie, which takes no policy.
TEST(VerifContrainte, ReglesDeLaPolitique) {
    struct Cas {
        const char* Nom;
        // Zero and negative values both mean no minimum: the row with -3 accepts an empty
        // password.
        int32_t TailleMin;
        TypeOptionsGenerationMotDePasse Options;
        String MotDePasse;
        std::vector<String> Interdites;
        // Tells VerifContrainte that the password equals the current one. A refusal for this
        // reason shows in the return value only: the row expects every output to stay clear.
        bool Identique;
        bool Accepte;
        // Only kinds that the options ask for are listed. "abc1" under the mixed-case rule lacks
        // upper case and gives tcMaj, while its missing special character goes unreported because
        // no option requires one.
        TypesPwdChar Manquants;
        bool TropCourt;
        bool Chaines;
        // Why DefautSaisie refuses it, whatever the policy.
        String Defaut = String();
    };
    // Characters outside the basic plane take two units each.
    const auto horsPlanDeBase = [](size_t ANombre) {
        // The result holds ANombre characters but 2 * ANombre units, so six of them make 12 units
        // and must still be too short for a minimum of 8.
        String s;
        for (size_t i = 0; i < ANombre; ++i)
            s += i % 2 ? u"\U0001D400" : u"\U0001F600"; // a mathematical A, a face
        return s;
    };
    // The exact texts DefautSaisie returns. An empty text means the entry itself is sound, even
    // when the policy refuses it, as with "Abc1!" for a minimum of 8.
    const String tropLong = u"Le mot de passe ne doit pas dépasser 256 caractères";
    const String invalide = u"Le mot de passe ne doit pas contenir de caractère non valide";
    // Forbidden strings are trimmed and matched without regard to case anywhere in the password,
    // so " dupont " is found in "xxDuPontxx". Blank ones must be skipped, since an empty string is
    // contained in every password and would refuse them all. Rows with a Defaut expect a refusal
    // with no missing kind, no short length and no forbidden string: such an entry is turned away
    // before the policy is applied to it.
    const Cas cas[] = {
        {"tout suivi", 8, kToutes, u"Abcdef1!", {u"dupont"}, false, true, {}, false, false},
        {"trop court", 8, {}, u"Abc1!", {}, false, false, {}, true, false},
        {"longueur négative", -3, {}, u"", {}, false, true, {}, false, false},
        {"sans chiffre ni spécial",
         0,
         kToutes,
         u"Abcdefgh",
         {},
         false,
         false,
         {tcNum, tcSpe},
         false,
         false},
        {"sans majuscule",
         0,
         {OGMDP_AvecMelangeMinusculeMajuscule},
         u"abc1",
         {},
         false,
         false,
         {tcMaj},
         false,
         false},
        {"sans lettre",
         0,
         {OGMDP_AvecAuMoinsUneLettre},
         u"1234!",
         {},
         false,
         false,
         {tcLet},
         false,
         false},
        {"lettres accentuées",
         0,
         {OGMDP_AvecMelangeMinusculeMajuscule},
         u"éÉ",
         {},
         false,
         true,
         {},
         false,
         false},
        {"l'espace est spécial",
         0,
         {OGMDP_AvecAuMoinsUnCaractereSpecial},
         u"ab cd",
         {},
         false,
         true,
         {},
         false,
         false},
        {"identifiant contenu, casse ignorée",
         0,
         {},
         u"xxDuPontxx",
         {u" dupont "},
         false,
         false,
         {},
         false,
         true},
        {"chaîne interdite vide ignorée",
         0,
         {},
         u"abc",
         {u"", u"  "},
         false,
         true,
         {},
         false,
         false},
        {"identique au mot de passe actuel", 0, {}, u"abc", {}, true, false, {}, false, false},
        // Lengths count characters, not UTF-16 units.
        {"6 caractères hors du plan de base (12 unités) pour 8",
         8,
         {},
         horsPlanDeBase(6),
         {},
         false,
         false,
         {},
         true,
         false},
        {"8 caractères hors du plan de base pour 8",
         8,
         {},
         horsPlanDeBase(8),
         {},
         false,
         true,
         {},
         false,
         false},
        // Half a pair would be kept as U+FFFD: another password than the one typed.
        {"demi-paire haute isolée",
         0,
         {},
         u"Abcdef1\xD800",
         {},
         false,
         false,
         {},
         false,
         false,
         invalide},
        {"demi-paire basse en tête",
         0,
         {},
         u"\xDC00" u"Abcdef1",
         {},
         false,
         false,
         {},
         false,
         false,
         invalide},
        {"paire inversée", 0, {}, u"Abc\xDE00\xD83D", {}, false, false, {}, false, false, invalide},
        // Bounded before anything else: a longer one is not judged at all.
        {"256 caractères",
         8,
         kToutes,
         u"Abcdef1!" + String(248, u'x'),
         {},
         false,
         true,
         {},
         false,
         false},
        {"256 caractères hors du plan de base (512 unités)",
         8,
         {},
         horsPlanDeBase(256),
         {},
         false,
         true,
         {},
         false,
         false},
        {"257 caractères",
         8,
         kToutes,
         u"Abcdef1!" + String(249, u'x'),
         {},
         false,
         false,
         {},
         false,
         false,
         tropLong},
        {"257 caractères hors du plan de base",
         8,
         {},
         horsPlanDeBase(257),
         {},
         false,
         false,
         {},
         false,
         false,
         tropLong},
        {"10 000 000 caractères, refusés sur leur longueur",
         8,
         kToutes,
         u"Abcdef1!" + String(10'000'000 - 8, u'x'),
         {u"dupont"},
         false,
         false,
         {},
         false,
         false,
         tropLong},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The outputs start with values no row expects together: tcMin is in no expected set, and
        // repetitions must end false. A path that returned early without resetting them, such as
        // the refusal on length, would fail here.
        TypesPwdChar manquants{tcMin};
        bool tropCourt = true, repetitions = true, chaines = true;
        EXPECT_EQ(TUtilitaireMotDePasse::VerifContrainte(c.TailleMin, c.Options, c.MotDePasse,
                                                         c.Interdites, true, c.Identique, manquants,
                                                         tropCourt, repetitions, chaines),
                  c.Accepte);
        EXPECT_TRUE(manquants == c.Manquants);
        EXPECT_EQ(tropCourt, c.TropCourt);
        // Repetitions are not reported for any row, not even for the accepted password that ends
        // in 248 times the same letter.
        EXPECT_FALSE(repetitions);
        EXPECT_EQ(chaines, c.Chaines);
        EXPECT_EQ(TUtilitaireMotDePasse::DefautSaisie(c.MotDePasse), c.Defaut);
    }
    // The current password may be kept where the policy allows it.
    TypesPwdChar m;
    bool a, b, d;
    // These are the inputs of the row refused as identical to the current password, except for the
    // fifth argument. With false there, being identical no longer counts against the password.
    EXPECT_TRUE(TUtilitaireMotDePasse::VerifContrainte(0, {}, u"abc", {}, false, true, m, a, b, d));
}

TEST(LignesAAfficher, UneLigneAjouteeDeuxFoisEstRefusee) {
    TLignesAAfficher lignes;
    lignes.Ajouter(Chiffre, true);
    // The second call carries the opposite value, so the check after it shows that the refused
    // call left the first value in place instead of overwriting it.
    EXPECT_THROW(lignes.Ajouter(Chiffre, false), EListError);
    EXPECT_TRUE(lignes.Suivie(Chiffre));
}

// Opens the table without closing it: each expected text adds its rows and then "</table>".
const Char* const kTitre = u"<div>Le mot de passe doit :</div><table>";

// A row before any check. The first cell is empty but has a fixed width, which keeps a column free
// to the left of the text.
String SansCoche(const String& ATexte) {
    return u"<tr><td style=\"width: 22px;\"></td><td>" + ATexte + u"</td></tr>";
}

// A row after a check. The mark is an image named by its resource, green when the rule is
// followed, red otherwise, and the rest of the row is the same in both cases. Starting from a
// String makes the + operators join text, as two plain literals could not be added.
String AvecCoche(const String& ATexte, bool ASuivie) {
    return String(u"<tr><td style=\"vertical-align: top;\"><img style=\"margin-left: 3px; "
                  u"margin-right: 3px;\" resourceid=\"") +
           (ASuivie ? u"CocheVerte" : u"CocheCroixRouge") + u"\"/></td><td>" + ATexte +
           u"</td></tr>";
}

// The line break is part of the rule's text and reaches the HTML as it stands, so comparisons must
// include the \r\n.
const Char* const kSpecial = u"contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)";

// Gives each test a fresh form to host the viewer or the label. The tests create these with the
// form as owner and do not free them themselves.
class ReglesMotDePasse : public essais::DialoguesSessions {
protected:
    void SetUp() override {
        DialoguesSessions::SetUp();
        fiche_ = Creer<TKtSkinForm>(nullptr, u"Règles", 1);
        // The width matters: the viewer is later required to fit within the form's client width.
        fiche_->SetClientWidth(300);
        fiche_->SetClientHeight(200);
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, the reverse of the order in SetUp.
        FreeAndNil(fiche_);
        DialoguesSessions::TearDown();
    }
    TKtSkinForm* fiche_ = nullptr;
};

TEST_F(ReglesMotDePasse, SansCochesPuisAvecCoches) {
    // With both final flags true, the last two rows appear, about the name and login and about the
    // current password. With both false, as in the test on lengths, neither does.
    TViewerContraintesMDP* v = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(
        fiche_, 8, kToutes, true, true);
    EXPECT_EQ(v->Owner(), fiche_);
    EXPECT_EQ(v->Parent(), fiche_);
    // Comparing the whole document fixes the order of the rows as well as their wording.
    EXPECT_EQ(v->Document().HTMLString(),
              kTitre + SansCoche(u"contenir au moins 8 caractères") +
                  SansCoche(u"contenir au moins un caractère numérique") +
                  SansCoche(u"contenir au moins une lettre") + SansCoche(kSpecial) +
                  SansCoche(u"mélanger des minuscules et des majuscules") +
                  SansCoche(u"être différent du nom et de l'identifiant") +
                  SansCoche(u"être différent du mot de passe actuel") + u"</table>");

    // Too short, no digit, no upper case; the forbidden string and the current password kept.
    EXPECT_FALSE(TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(
        8, kToutes, u"dupont!", {u"Dupont"}, true, true, v));
    // The check rewrites the document of the viewer it is given. "dupont!" has 7 characters for a
    // minimum of 8, contains "Dupont" once case is ignored, and is flagged as the current
    // password. It does have letters and a special character, hence the two ticks among five
    // crosses.
    EXPECT_EQ(v->Document().HTMLString(),
              kTitre + AvecCoche(u"contenir au moins 8 caractères", false) +
                  AvecCoche(u"contenir au moins un caractère numérique", false) +
                  AvecCoche(u"contenir au moins une lettre", true) + AvecCoche(kSpecial, true) +
                  AvecCoche(u"mélanger des minuscules et des majuscules", false) +
                  AvecCoche(u"être différent du nom et de l'identifiant", false) +
                  AvecCoche(u"être différent du mot de passe actuel", false) + u"</table>");

    // Every rule followed: ticks only; no forbidden string, no Login line.
    EXPECT_TRUE(TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(8, kToutes, u"Abcdef1!", {},
                                                                        true, false, v));
    const String html = v->Document().HTMLString();
    EXPECT_EQ(html.find(u"CocheCroixRouge"), String::npos);
    // This word occurs only in the row about the name and login, so its absence proves that the
    // row went away when the list of forbidden strings became empty.
    EXPECT_EQ(html.find(u"identifiant"), String::npos);
    EXPECT_NE(html.find(kSpecial), String::npos);
    // The break inside the special-character rule must not be turned into a tag.
    EXPECT_EQ(html.find(u"<br"), String::npos);
    EXPECT_GT(v->Height(), 0);
    EXPECT_LE(v->Width(), fiche_->ClientWidth());
    fiche_->Show();
    essais::CapturerEcran("regles");
}

TEST_F(ReglesMotDePasse, LongueurNulleOuNegative) {
    TViewerContraintesMDP* v =
        TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(fiche_, 0, {}, false, false);
    // The conversion to String is needed here because two plain character pointers cannot be
    // added.
    EXPECT_EQ(v->Document().HTMLString(), String(kTitre) + u"</table>");

    // A second viewer on the same form: a negative minimum must leave the length row out just as
    // zero does.
    v = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(fiche_, -2, {}, false, false);
    EXPECT_EQ(v->Document().HTMLString(), String(kTitre) + u"</table>");
    // After a check the length row is there, followed by any password.
    EXPECT_TRUE(
        TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(-2, {}, u"", {}, false, false, v));
    // The number is shown as given, sign included. The row is ticked because the empty password's
    // length, 0, is not below -2.
    EXPECT_EQ(v->Document().HTMLString(),
              kTitre + AvecCoche(u"contenir au moins -2 caractères", true) + u"</table>");
}

TEST_F(ReglesMotDePasse, LienDeLaPolitiqueEnHttpsSeulement) {
    auto* l = Creer<TLabelLienPolitiqueMdP>(fiche_, info_.Get());
    l->SetParent(fiche_);
    EXPECT_EQ(l->Caption(), u"Comment renforcer la sécurité de mon compte ?");
    EXPECT_EQ(l->LblStyle(), lHyperText);
    EXPECT_TRUE(l->AutoSize());
    EXPECT_EQ(l->Layout(), tlCenter);
    // The address is ready as soon as the label is created, and is compared whole, so the order of
    // its parameters counts too.
    EXPECT_EQ(l->Url, u"https://documentation.korva-tessaline.example/redirection?produit=VELLARY"
                      u"&page=comment-renforcer-securite&version=2024.1.2.3&distrib=FR&lg=fr"
                      u"&flag=clientlourd&type=LienDocProduit");
    // A click is sent as a press followed by a release. The address it opens is found in
    // ouvertes_.
    l->Perform(WM_LBUTTONDOWN, 0, 0);
    l->Perform(WM_LBUTTONUP, 0, 0);
    ASSERT_EQ(ouvertes_.size(), 1u);
    EXPECT_EQ(ouvertes_[0], l->Url);

    // Emptied so that the count below covers the loop alone.
    ouvertes_.clear();
    // Three of the four must be ignored without an error: another scheme, a local file, and an
    // https prefix with nothing after it. The last is accepted because the scheme is recognised
    // whatever its case.
    for (const Char* url : {u"http://documentation.example/page", u"file:///etc/passwd",
                            u"https://", u"HTTPS://documentation.example/"}) {
        l->Url = url;
        l->Perform(WM_LBUTTONDOWN, 0, 0);
        l->Perform(WM_LBUTTONUP, 0, 0);
    }
    ASSERT_EQ(ouvertes_.size(), 1u);
    // The address is opened as it was written, with its scheme still in capitals.
    EXPECT_EQ(ouvertes_[0], u"HTTPS://documentation.example/");
}

} // namespace
