// The spell-checking rich edit over the real French Hunspell checker: one check 500 ms after the
// last key on the test's clock, the wave under a faulty word on the second line or after blanks,
// the dotted line under a repeated word, undo that undoes typing and not marks, the walk over
// the errors, the replacement that keeps trailing blanks, no check when read-only or disabled;
// the counter and its colours, the hard limit on typing, pasting and any change (cut at whole
// characters), the tip and its end, drops refused, Shift+Enter, the counter band and the
// automatic height.

#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"

#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "application/ChangementDeLangue.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The real checker, counting its checks.
class TCorrecteurCompte : public TObjetInterfacable, public virtual IKorvaSpellChecker {
    KT_CLASSE(TCorrecteurCompte, TObjetInterfacable)
public:
    // FReel holds a counted reference, so the real checker lives as long as this wrapper. Apart
    // from the two counters in Verifier, each call goes straight through: the marks and
    // suggestions seen in the tests are the real checker's.
    explicit TCorrecteurCompte(const Ref<IKorvaSpellChecker>& AReel)
        : TObjetInterfacable(true), FReel(AReel) {}
    void SetActif(bool A) override { FReel->SetActif(A); }
    bool GetActif() override { return FReel->GetActif(); }
    String GetNomLangueAffiche() override { return FReel->GetNomLangueAffiche(); }
    void ChoisirLangue(const String& L) override { FReel->ChoisirLangue(L); }
    String GetLangue() override { return FReel->GetLangue(); }
    bool EstCharge() override { return FReel->EstCharge(); }
    bool GetDictionnaires(const TListeFileDicObj*& L) override {
        return FReel->GetDictionnaires(L);
    }
    void AjouterMot(const String& M) override { FReel->AjouterMot(M); }
    bool Suggerer(const String& M, std::vector<String>& S) override {
        return FReel->Suggerer(M, S);
    }
    // Both counters go up before the call is passed on, so a check counts whatever the real
    // checker returns. Tests compare differences of the counters, as the checks made before the
    // part under test are counted too.
    bool Verifier(const String& T, std::vector<TSpellingErrorRec>& E) override {
        ++Verifications;
        Caracteres += T.size();
        return FReel->Verifier(T, E);
    }
    void IgnorerMots(const std::vector<String>& M) override { FReel->IgnorerMots(M); }
    void Recharger(uint8_t A) override { FReel->Recharger(A); }
    void SetEcouteur(IEcouteurSpellKorva* E) override { FReel->SetEcouteur(E); }
    uint64_t EtatMots() override { return FReel->EtatMots(); }

    int Verifications = 0;
    size_t Caracteres = 0; // given to Verifier, all checks together

private:
    Ref<IKorvaSpellChecker> FReel;
};

KT_DEFINIR_CLASSE(TCorrecteurCompte, TObjetInterfacable, IKorvaSpellChecker)

class SpellRichEdit : public ::testing::Test {
protected:
    // The order matters: the user dictionary folder is removed before the checker is created, so
    // nothing a previous test left there is present at its start. The clock comes before the
    // application, and the checker is handed to TSpellKorva before a form or a control exists.
    void SetUp() override {
        DefinirLanguesPrefereesThread({1036});
        std::filesystem::remove_all(
            plateforme::EnUtf8(plateforme::DossierDictionnairesUtilisateur()));
        Horloge = std::make_unique<essais::THorlogeEssai>();
        App = Creer<TApplication>(nullptr);
        Police = InstallerPoliceTessFont();
        // The same object is held twice: here under its own type, so that tests can read the
        // counters, and in TSpellKorva as the plain interface the controls use.
        Correcteur = Ref<TCorrecteurCompte>(
            Creer<TCorrecteurCompte>(Ref<IKorvaSpellChecker>(Creer<TMSKorvaSpellChecker>())));
        TSpellKorva::Init(Ref<IKorvaSpellChecker>(Correcteur.Get()));
        Forme = Creer<TForm>(App, CreateNew);
        Forme->SetBounds(100, 100, 460, 300);
        Forme->Show();
    }
    // Freeing the application frees the form it owns and, through it, the edits the form owns.
    // That comes first, while the checker, the font and the clock are still there for whatever the
    // controls do as they go. The preferred languages are set back to an empty list for the next
    // test.
    void TearDown() override {
        FreeAndNil(App);
        TSpellKorva::SetNil();
        Correcteur = nullptr;
        if (Police) RemoveFontMemResourceEx(Police);
        Horloge.reset();
        DefinirLanguesPrefereesThread({});
    }
    // The form owns the edit, so a test needs no clean-up of its own. The default height of 120 is
    // enough for the counter band to show; a test about small heights passes or sets its own.
    TKtSpellRichEdit* Nouveau(int32_t AHauteur = 120, int32_t ALeft = 20, int32_t ATop = 20) {
        auto* r = Creer<TKtSpellRichEdit>(Forme);
        r->SetParent(Forme);
        r->SetBounds(ALeft, ATop, 300, AHauteur);
        return r;
    }
    TKtSpellRichEdit* Focalise(int32_t AHauteur = 120) {
        TKtSpellRichEdit* r = Nouveau(AHauteur);
        r->SetFocus();
        // EXPECT and not ASSERT: the fatal form returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(r->Focused());
        return r;
    }
    static QWidget* Editeur(TKtSpellRichEdit* R) { return R->Widget(); }
    // A key as the system types it: Ctrl with a letter gives its control character.
    static void Touche(TKtSpellRichEdit* R, Qt::Key AKey, Qt::KeyboardModifiers AModifiers = {}) {
        // A key for which keyToAscii gives 0 is sent with an empty text, so it acts as a key press
        // and types no character.
        QString texte =
            QTest::keyToAscii(AKey) ? QString(QChar(QTest::keyToAscii(AKey))) : QString();
        // Key_A to Key_Z are consecutive, so Ctrl+A carries character 1, Ctrl+C 3 and Ctrl+V 22.
        // The limit tests need this: these keys bring a text with them and still must not be taken
        // for typed characters.
        if ((AModifiers & Qt::ControlModifier) && AKey >= Qt::Key_A && AKey <= Qt::Key_Z)
            texte = QString(QChar(AKey - Qt::Key_A + 1));
        QTest::sendKeyEvent(QTest::Press, Editeur(R), AKey, texte, AModifiers);
        QTest::sendKeyEvent(QTest::Release, Editeur(R), AKey, texte, AModifiers);
    }
    static void Taper(TKtSpellRichEdit* R, const char* ATexte) {
        QTest::keyClicks(Editeur(R), QString::fromUtf8(ATexte));
    }
    static void Presse(const QString& ATexte) {
        // The clipboard takes ownership of the mime data in setMimeData, hence the new without a
        // delete.
        auto* mime = new QMimeData;
        mime->setText(ATexte);
        QApplication::clipboard()->setMimeData(mime);
    }
    // Positions count UTF-16 units with a line break as one, although Text() gives the break as
    // two characters. The start is set first because setting SelStart in the VCL leaves an empty
    // selection, which would undo a length set before it.
    static void Choisir(TKtSpellRichEdit* R, int32_t ADebut, int32_t ALongueur) {
        R->SetSelStart(ADebut);
        R->SetSelLength(ALongueur);
    }
    static std::vector<TCustomRichEdit::TSoulignement> Marques(TKtSpellRichEdit* R) {
        return R->Soulignements();
    }
    // With no tip on screen this gives an empty String, so a test can compare the caption without
    // looking at the pointer first.
    static String Bulle(TKtSpellRichEdit* R) {
        return R->InfoBulle() ? R->InfoBulle()->Caption() : String();
    }

    std::unique_ptr<essais::THorlogeEssai> Horloge;
    TApplication* App = nullptr;
    TForm* Forme = nullptr;
    void* Police = nullptr;
    Ref<TCorrecteurCompte> Correcteur;
};

// --- checking and marks -------------------------------------------------------------------------

TEST_F(SpellRichEdit, TypingForTwoSecondsRunsOneCheckHalfASecondAfterTheLastKey) {
    TKtSpellRichEdit* r = Focalise();
    Horloge->Avancer(1000); // the check asked when the window was made
    const int avant = Correcteur->Verifications;
    for (const char* touche : {"B", "o", "n", "j", "o", "u", "r"}) {
        Taper(r, touche);
        // Each pause is 150 ms, shorter than the 500 ms delay, so each key has to start the delay
        // again. The 19 keys take 2,850 ms of the test's clock; a delay counted from the first key
        // would have run out several times.
        Horloge->Avancer(150);
    }
    Touche(r, Qt::Key_Return);
    Horloge->Avancer(150);
    for (const char* touche : {"u", "n", "e", " ", "m", "a", "i", "s", "s", "o", "n"}) {
        Taper(r, touche);
        Horloge->Avancer(150);
    }
    ASSERT_EQ(r->Text(), u"Bonjour\r\nune maisson");
    EXPECT_EQ(Correcteur->Verifications, avant) << "no check while typing";
    EXPECT_TRUE(Marques(r).empty());
    // 150 ms have already passed since the last key: 349 more make 499, just before the check is
    // due, and the next single millisecond makes 500.
    Horloge->Avancer(349);
    EXPECT_EQ(Correcteur->Verifications, avant);
    Horloge->Avancer(1);
    EXPECT_EQ(Correcteur->Verifications, avant + 1);
    // "Bonjour" 0-6, the line break 7, "une " 8-11, "maisson" 12-18.
    const auto m = Marques(r);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Debut, 12);
    EXPECT_EQ(m[0].Fin, 19);
    EXPECT_EQ(m[0].Type, CFU_UNDERLINEWAVE);
    EXPECT_EQ(m[0].Couleur, TCustomRichEdit::CouleurSoulignement(6));
    Horloge->Avancer(5000);
    EXPECT_EQ(Correcteur->Verifications, avant + 1) << "nothing else checks on a timer";

    // Undo after the check undoes the typing, not the marks.
    r->Undo();
    // Only a shorter text is asked for, since how many typed characters one undo step takes back
    // is not fixed here. Had the marks been an undo step of their own, this first Undo would have
    // left the text as it was.
    EXPECT_LT(r->Text().size(), String(u"Bonjour\r\nune maisson").size());
}

TEST_F(SpellRichEdit, MarksLieUnderTheWordsAfterBlanksAndOnRepeatedWords) {
    struct Cas {
        const Char* Texte;
        int32_t Debut, Fin;
        uint8_t Type, Couleur;
    };
    // Fin is the position after the last marked character. In the first case three blanks take
    // 0-2, "une" 3-5 and a blank 6, so "maisson" is 7-13 and Fin is 14. In the second only the
    // second "chat", 8-11, is marked. In the third the two breaks take 7 and 8 and the blanks 9
    // and 10, so the word starts at 11.
    const Cas cas[] = {
        {u"   une maisson", 7, 14, CFU_UNDERLINEWAVE, 6},
        {u"le chat chat dort", 8, 12, CFU_UNDERLINEDOTTED, 5},
        {u"Bonjour\r\n\r\n  maisson", 11, 18, CFU_UNDERLINEWAVE, 6},
    };
    TKtSpellRichEdit* r = Nouveau();
    // With trimming on, SetTexte would cut the leading blanks of the first case and its mark would
    // start at 4 instead of 7.
    r->SetAutoTrim(false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Texte));
        r->SetTexte(c.Texte);
        // A direct call checks at once, so the clock need not move before the marks are read.
        ASSERT_TRUE(r->VerifierOrthographe());
        const auto m = Marques(r);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].Debut, c.Debut);
        EXPECT_EQ(m[0].Fin, c.Fin);
        EXPECT_EQ(m[0].Type, c.Type);
        EXPECT_EQ(m[0].Couleur, TCustomRichEdit::CouleurSoulignement(c.Couleur));
    }
    // The check keeps the selection and is no change of the text.
    int changements = 0;
    // The handler is set after the texts have been put, so it counts only what the check itself
    // may raise. Setting formats on the text must leave both OnChange and the modified state
    // alone.
    r->OnChange = [&](TObject*) { ++changements; };
    Choisir(r, 3, 4);
    ASSERT_TRUE(r->VerifierOrthographe());
    EXPECT_EQ(r->SelStart(), 3);
    EXPECT_EQ(r->SelLength(), 4);
    EXPECT_EQ(changements, 0);
    EXPECT_FALSE(r->EstModifie());
}

// The check after a change looks again at the words around it only, with the word before
// and the word after for the repeated words: its marks and errors are those a check of the
// whole text gives, for each kind of change.
TEST_F(SpellRichEdit, TheCheckAfterAChangeMarksAsACheckOfTheWholeText) {
    struct Cas {
        const char* Nom;
        int32_t Debut, Retires;
        const Char* Insere;
    };
    // "le chat chat dort" 0-16, break 17, "une maisson bleue" 18-34, break 35, "fin fin" 36-42.
    const Cas cas[] = {
        {"the first of two repeated words changed", 3, 4, u"chien"},
        {"a word written again after the first", 8, 0, u"chat "},
        {"a fault corrected", 22, 7, u"maison"},
        {"a fault made inside a word", 20, 0, u"x"},
        {"a word split", 25, 0, u" "},
        {"the line break between the repeated words' lines removed", 35, 1, u" "},
        {"a line break before a repeated word", 40, 0, u"\r\n"},
        {"a word joined to the next", 12, 1, u""},
        {"the whole text replaced", 0, 43, u"un deux deux"},
        {"all removed", 0, 43, u""},
    };
    TKtSpellRichEdit* r = Nouveau();
    r->SetAutoTrim(false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        r->SetTexte(u"le chat chat dort\r\nune maisson bleue\r\nfin fin");
        // This whole check gives the marks and errors that the partial check then has to keep,
        // move or remove. Without it there would be nothing left over from before the change to
        // get wrong.
        ASSERT_TRUE(r->VerifierOrthographe());
        const int avant = Correcteur->Verifications;
        Choisir(r, c.Debut, c.Retires);
        r->SetSelText(c.Insere);
        Horloge->Avancer(500);
        const auto marques = Marques(r);
        // A copy and not a reference: the whole check below renews the control's own list, and the
        // comparison would then set that list against itself.
        const std::vector<TSpellingErrorRec> erreurs = r->Erreurs();
        // Exactly one call is expected in each case, even when the change leaves an empty text.
        EXPECT_EQ(Correcteur->Verifications, avant + 1) << "a change is checked";
        ASSERT_TRUE(r->VerifierOrthographe());
        const auto attendues = Marques(r);
        ASSERT_EQ(marques.size(), attendues.size());
        for (size_t i = 0; i < marques.size(); ++i) {
            EXPECT_EQ(marques[i].Debut, attendues[i].Debut) << i;
            EXPECT_EQ(marques[i].Fin, attendues[i].Fin) << i;
            EXPECT_EQ(marques[i].Type, attendues[i].Type) << i;
            EXPECT_EQ(marques[i].Couleur, attendues[i].Couleur) << i;
        }
        ASSERT_EQ(erreurs.size(), r->Erreurs().size());
        for (size_t i = 0; i < erreurs.size(); ++i) {
            EXPECT_EQ(erreurs[i].Start, r->Erreurs()[i].Start) << i;
            EXPECT_EQ(erreurs[i].Length, r->Erreurs()[i].Length) << i;
            EXPECT_EQ(erreurs[i].CorrectiveAction, r->Erreurs()[i].CorrectiveAction) << i;
            EXPECT_EQ(erreurs[i].Word, r->Erreurs()[i].Word) << i;
        }
    }
}

// A word ignored through the checker (another control's menu) unmarks it everywhere at the
// next check, even one after a change elsewhere.
TEST_F(SpellRichEdit, AWordIgnoredElsewhereIsUnmarkedByTheNextCheckAfterAKey) {
    TKtSpellRichEdit* r = Nouveau();
    r->SetTexte(u"une maisson\r\nle chat");
    ASSERT_TRUE(r->VerifierOrthographe());
    ASSERT_EQ(Marques(r).size(), 1u);
    // The word is ignored on the checker and not through the edit, so the edit is not asked to do
    // anything at this moment.
    Correcteur->IgnorerMots({u"maisson"});
    // Position 19 is the end of the text: "une maisson" 0-10, the break 11, "le chat" 12-18. The
    // "s" makes "chats" on the second line, far from the marked word, so a check of the changed
    // words alone would leave the old mark in place.
    Choisir(r, 19, 0);
    r->SetSelText(u"s");
    Horloge->Avancer(500);
    EXPECT_TRUE(Marques(r).empty());
    EXPECT_TRUE(r->Erreurs().empty());
}

// 20 000 faults (one a line): a whole check sets their marks in one pass, where one format
// per fault went over every mark each time (15 s for 2 000, some 1 500 s for 20 000); a
// word typed then checks about 20 characters of 240 000, and the 20 000 marks stay, those
// after it three characters further.
TEST_F(SpellRichEdit, TwentyThousandFaultsAreMarkedInOnePassAndAKeyChecksOnlyItsWords) {
    constexpr int kFautes = 20000;
    String texte;
    // Each line takes 12 positions, 11 characters and a break counted as one, so the fault of line
    // i, counted from 0, starts at 12 * i + 4.
    for (int i = 0; i < kFautes; ++i)
        texte += u"une maisson\r\n";
    TKtSpellRichEdit* r = Nouveau();
    r->SetAutoTrim(false);
    r->SetTexte(texte);
    ASSERT_TRUE(r->VerifierOrthographe());
    auto m = Marques(r);
    ASSERT_EQ(m.size(), size_t(kFautes));
    EXPECT_EQ(m[1].Debut, 12 + 4);
    EXPECT_EQ(r->Erreurs().size(), size_t(kFautes));

    // "la " typed before line 10 000's "maisson".
    const int32_t ligne = 10000 * 12;
    // The line starts at 120,000, so the caret goes to 120,004, right before "maisson". After "la
    // " that mark starts at 120,007, while the one of the line before stays at 119,992 and the
    // last one moves from 239,992 to 239,995.
    Choisir(r, ligne + 4, 0);
    r->SetSelText(u"la ");
    // Read after the insertion but before the clock moves: the delayed check has not run yet, so
    // the difference holds the characters of that check alone.
    const size_t avant = Correcteur->Caracteres;
    Horloge->Avancer(500);
    const size_t vus = Correcteur->Caracteres - avant;
    EXPECT_LT(vus, 40u) << vus << " characters checked again of " << r->LongueurTexte();
    m = Marques(r);
    ASSERT_EQ(m.size(), size_t(kFautes));
    EXPECT_EQ(m[9999].Debut, 9999 * 12 + 4);
    EXPECT_EQ(m[10000].Debut, ligne + 3 + 4) << "the marks after the words three further";
    EXPECT_EQ(m.back().Debut, (kFautes - 1) * 12 + 3 + 4);
    // The error list has to move together with the marks, since ErreurSuivante gives its positions
    // from errors and not from what is drawn.
    ASSERT_EQ(r->Erreurs().size(), size_t(kFautes));
    EXPECT_EQ(r->Erreurs()[10000].Start, uint32_t(ligne + 3 + 4));
    EXPECT_EQ(r->Erreurs().back().Start, uint32_t((kFautes - 1) * 12 + 3 + 4));
}

TEST_F(SpellRichEdit, AReadOnlyOrDisabledControlIsNeverChecked) {
    for (const bool lectureSeule : {true, false}) {
        TKtSpellRichEdit* r = Nouveau();
        if (lectureSeule)
            r->SetReadOnly(true);
        else
            r->SetEnabled(false);
        r->SetTexte(u"une maisson");
        // Both ways to a check are tried: the delayed request, given twice its 500 ms to run, and
        // the direct call, which must answer false.
        r->DemanderVerification();
        Horloge->Avancer(1000);
        EXPECT_FALSE(r->VerifierOrthographe());
        EXPECT_TRUE(Marques(r).empty());
        // Freed here so that the edit of the next round does not lie over this one at the same
        // place on the form.
        r->Free();
    }
}

TEST_F(SpellRichEdit, WithoutACheckerTheControlIsAPlainTextField) {
    // The checker is taken away before the edit is created, so the edit lives without one from its
    // start. TearDown calls SetNil a second time after this test.
    TSpellKorva::SetNil();
    TKtSpellRichEdit* r = Focalise();
    Taper(r, "une maisson");
    Horloge->Avancer(1000);
    EXPECT_FALSE(r->VerifierOrthographe());
    EXPECT_TRUE(Marques(r).empty());
    TSpellingErrorRec e;
    EXPECT_FALSE(r->ErreurSuivante(e));
    EXPECT_EQ(r->Text(), u"une maisson");
}

TEST_F(SpellRichEdit, ErreurSuivanteGoesOnFromTheCaretAndWraps) {
    TKtSpellRichEdit* r = Nouveau();
    r->SetTexte(u"une maisson et un jardinn");
    struct Cas {
        int32_t Caret;
        uint32_t Debut;
    };
    // "maisson" 4-10, "jardinn" 18-24.
    for (const Cas c : {Cas{0, 4}, Cas{4, 4}, Cas{5, 18}, Cas{18, 18}, Cas{20, 4}, Cas{25, 4}}) {
        SCOPED_TRACE(c.Caret);
        r->SetSelStart(c.Caret);
        TSpellingErrorRec e;
        // No check was run and the clock has not moved since SetTexte: the call has to bring the
        // errors up to date by itself. The correct text below shows the same, as the errors of the
        // old text must not be given for it.
        ASSERT_TRUE(r->ErreurSuivante(e));
        EXPECT_EQ(e.Start, c.Debut);
    }
    r->SetTexte(u"une maison");
    TSpellingErrorRec e;
    EXPECT_FALSE(r->ErreurSuivante(e));
}

TEST_F(SpellRichEdit, RemplacerSelectionKeepsTrailingBlanksAndSuggestionsNeedTheExactError) {
    TKtSpellRichEdit* r = Nouveau();
    r->SetTexte(u"une maisson bleue");
    ASSERT_TRUE(r->VerifierOrthographe());
    std::vector<String> suggestions;
    // A starting value other than the two expected ones, so that a call that leaves the action
    // unset is noticed.
    uint32_t action = 9;
    Choisir(r, 4, 8); // "maisson " with its blank
    r->SuggestionsSelection(suggestions, action);
    EXPECT_EQ(action, CORRECTIVE_ACTION_GET_SUGGESTIONS);
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"maison"), suggestions.end());
    // "mai" is only a part of the error. The list still holds the suggestions of the call before,
    // so the call must empty it as well as add nothing.
    Choisir(r, 4, 3);
    r->SuggestionsSelection(suggestions, action);
    EXPECT_TRUE(suggestions.empty());
    EXPECT_EQ(action, CORRECTIVE_ACTION_NONE);

    // The 8 characters are the 7 of the word and the blank after it. The replacement has no blank,
    // yet the text must not become "une maisonbleue": the trailing blank of the selection is put
    // back.
    Choisir(r, 4, 8);
    EXPECT_TRUE(r->RemplacerSelection(u"maison", true));
    EXPECT_EQ(r->Text(), u"une maison bleue");
    EXPECT_EQ(r->SelStart(), 4);
    EXPECT_TRUE(r->EstModifie()) << "a replacement is a change of the text";
    Choisir(r, 0, 0);
    // With nothing selected the call refuses and answers false.
    EXPECT_FALSE(r->RemplacerSelection(u"x", false));
}

TEST_F(SpellRichEdit, ARightClickPostsTheContextMenuAtTheReleasePoint) {
    // Records the menu messages instead of opening the menu.
    class TRicheMenus : public TKtSpellRichEdit {
    public:
        using TKtSpellRichEdit::TKtSpellRichEdit;
        std::vector<TPoint> Menus;

    protected:
        // The message is kept and not passed on, so no menu opens and waits for a choice in the
        // middle of the test. Everything else goes to the real control.
        void WndProc(TMessage& M) override {
            if (M.Msg == WM_CONTEXTMENU) {
                Menus.push_back(LParamVersPoint(M.LParam));
                return;
            }
            TKtSpellRichEdit::WndProc(M);
        }
    };
    auto* r = Creer<TRicheMenus>(Forme);
    r->SetParent(Forme);
    r->SetBounds(20, 20, 300, 120);
    r->SetTexte(u"une maisson");
    QWidget* vue = static_cast<QTextEdit*>(r->Widget())->viewport();
    QTest::mouseClick(vue, Qt::RightButton, Qt::NoModifier, QPoint(10, 6));
    EXPECT_TRUE(r->Menus.empty()) << "posted, not sent";
    // The click has only queued the message; pumping delivers it. The point it carries is in
    // screen coordinates, hence the mapping of the click point before the comparison.
    essais::THorlogeEssai::Pomper();
    ASSERT_EQ(r->Menus.size(), 1u);
    const QPoint ecran = vue->mapToGlobal(QPoint(10, 6));
    EXPECT_EQ(r->Menus[0], (TPoint{ecran.x(), ecran.y()}));
}

TEST_F(SpellRichEdit, ALinkOpensOnlyAsAnHttpHttpsOrMailtoAddress) {
    std::vector<String> ouvertes;
    // The opener is shared by the whole program and this one refers to a local vector. The
    // previous one is kept and put back at the end, before that vector goes.
    const TOuvreurUrl avant = DefinirOuvreurUrl([&](const String& AUrl) {
        ouvertes.push_back(AUrl);
        return true;
    });
    TKtSpellRichEdit* r = Nouveau();
    r->SetWordWrap(false);
    Forme->Show();
    r->SetTexte(u"voir https://exemple.fr/page ou www.exemple.fr");
    QWidget* vue = static_cast<QTextEdit*>(Editeur(r))->viewport();
    // Position 10 is inside the first address, which takes 5-27, and 36 is inside the second,
    // which starts at 32.
    for (const int32_t position : {10, 36}) {
        POINTL p;
        // This is the rich edit form of the message: the point to fill goes in the first parameter
        // and the character index in the second. It gives the character's top left corner, so a
        // few pixels are added to land on the character itself.
        r->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), position);
        // Client coordinates are the text's own.
        QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, QPoint(p.x + 2, p.y + 3));
    }
    // "www." is a link of the window's, written without a scheme: it opens as http.
    EXPECT_EQ(ouvertes,
              (std::vector<String>{u"https://exemple.fr/page", u"http://www.exemple.fr"}));
    // The address under the mouse is the hint.
    POINTL p;
    r->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), 12);
    THintInfo infos;
    infos.CursorPos = TPoint{p.x + 2, p.y + 3};
    r->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&infos));
    EXPECT_EQ(infos.HintStr, u"https://exemple.fr/page");
    // Cleared so that the address found by the first request cannot pass for the answer to the
    // second. Position 1 is in "voir", plain text without a hint.
    infos = THintInfo{};
    r->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), 1);
    infos.CursorPos = TPoint{p.x + 1, p.y + 3};
    r->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&infos));
    EXPECT_EQ(infos.HintStr, u"");
    DefinirOuvreurUrl(avant);
}

TEST_F(SpellRichEdit, TheCogButtonTakesClicksInTheCounterBand) {
    TKtSpellRichEdit* r = Focalise();
    int clics = 0;
    r->BoutonCorrecteur()->OnClick = [&](TObject*) { ++clics; };
    r->Repaint();
    essais::THorlogeEssai::Pomper();
    // Read after a repaint and a pump, and required not to be empty, because the click point is
    // computed from it.
    const TRect bouton = r->BoutonCorrecteur()->GetRect();
    ASSERT_FALSE(bouton.IsEmpty());
    EXPECT_GE(bouton.Top, r->Height() - r->HauteurBandeau());
    const QPoint centre(bouton.Left + bouton.Width() / 2, bouton.Top + bouton.Height() / 2);
    const QPoint ecran = Editeur(r)->mapToGlobal(centre);
    // The hit test takes screen coordinates. The band answers as border and not as client area,
    // although the button in it still has to receive its click.
    EXPECT_EQ(r->Perform(WM_NCHITTEST, 0, PointVersLParam(ecran.x(), ecran.y())), HTBORDER);
    QTest::mouseClick(Editeur(r), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(clics, 1);
    // A click on the band beside it is nobody's.
    QTest::mouseClick(Editeur(r), Qt::LeftButton, Qt::NoModifier, QPoint(10, centre.y()));
    EXPECT_EQ(clics, 1);
}

// --- modification state -------------------------------------------------------------------------

TEST_F(SpellRichEdit, OnEndEditComesOncePerSeriesOfChanges) {
    TKtSpellRichEdit* r = Focalise();
    auto* autre = Nouveau(40, 20, 200);
    int fins = 0, pertes = 0;
    r->OnEndEdit = [&](TObject*) { ++fins; };
    r->OnKillFocus = [&](TObject*) { ++pertes; };
    // A text put by code is trimmed, since AutoTrim is on by default, and does not count as a
    // modification; only the key typed below starts a series of changes.
    r->SetTexte(u"  début  ");
    EXPECT_EQ(r->Text(), u"début");
    EXPECT_FALSE(r->EstModifie());
    r->SetSelStart(5);
    Taper(r, "x");
    EXPECT_EQ(r->EtatModification(), 1);
    // Moving the focus away ends the series: OnEndEdit comes once and the state goes from 1 to 2.
    // The second trip of the focus raises OnKillFocus again but finds no new change to report.
    autre->SetFocus();
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(pertes, 1);
    EXPECT_EQ(r->EtatModification(), 2);
    r->SetFocus();
    autre->SetFocus();
    EXPECT_EQ(fins, 1) << "no change since";
    EXPECT_EQ(pertes, 2);
    EXPECT_EQ(r->GetTexteFinal(), u"débutx");
}

// --- counter and limits -------------------------------------------------------------------------

TEST_F(SpellRichEdit, TheCounterTurnsRedBeyondNinetyPercentOfTheLimit) {
    struct Cas {
        int32_t Longueur;
        int32_t MaxLength, LimiteSouple;
        const Char* Texte;
        TypeMemoFontColor Couleur;
    };
    // 90 % of 200 is 180: that length is still grey and 181 is the first red one. A soft limit
    // colours the counter like a hard one, and with neither the caption is the length alone,
    // without a colour change.
    const Cas cas[] = {
        {181, 200, 0, u"181/200", mfcRed}, {180, 200, 0, u"180/200", mfcGrayed},
        {181, 0, 200, u"181/200", mfcRed}, {180, 0, 200, u"180/200", mfcGrayed},
        {181, 0, 0, u"181", mfcGrayed},
    };
    TKtSpellRichEdit* r = Nouveau();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Longueur);
        // Both limits are set in each round, 0 meaning none, because the same edit is used for all
        // cases and would keep the limit of the case before.
        r->SetMaxLength(c.MaxLength);
        r->SetLimiteSouple(c.LimiteSouple);
        r->SetTexte(String(static_cast<size_t>(c.Longueur), u'a'));
        EXPECT_EQ(r->InfosCompteur().FTxtLength, c.Longueur);
        EXPECT_EQ(r->InfosCompteur().FCaption, c.Texte);
        EXPECT_EQ(r->InfosCompteur().FCaptionClr, c.Couleur);
    }
    // The owner may change the counter.
    r->OnCountChar = [](TObject*, const String& T, TCountCharInfo& I) {
        I.FCaption = u"mots";
        I.FTxtLength = static_cast<int32_t>(T.size()) / 2;
    };
    r->CompterCaracteres();
    EXPECT_EQ(r->InfosCompteur().FCaption, u"mots");
    EXPECT_TRUE(r->CompteurModifie());
}

TEST_F(SpellRichEdit, MaxLengthRefusesTheEleventhCharacterWithATipAndKeepsCopyAndSelectAll) {
    TKtSpellRichEdit* r = Focalise();
    r->SetMaxLength(10);
    Taper(r, "abcdefghij");
    ASSERT_EQ(r->Text(), u"abcdefghij");
    EXPECT_EQ(Bulle(r), u"");
    Taper(r, "k");
    EXPECT_EQ(r->Text(), u"abcdefghij");
    EXPECT_EQ(Bulle(r), u"Le nombre de caractères est limité à 10");
    EXPECT_TRUE(r->InfoBulleAffichee());
    essais::CapturerEcran("limite");
    // Backspace still removes.
    Touche(r, Qt::Key_Backspace);
    EXPECT_EQ(r->Text(), u"abcdefghi");
    Taper(r, "j");
    Touche(r, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(r->SelLength(), 10);
    // The clipboard is emptied first, so the ten characters read afterwards can only come from
    // this copy.
    Presse(QString());
    Touche(r, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->AsText(), u"abcdefghij");

    // Overwriting inside the line keeps the length: allowed; at the line's end it is not.
    Choisir(r, 1, 0);
    Touche(r, Qt::Key_Insert);
    EXPECT_TRUE(r->ModeRemplacement());
    Taper(r, "x");
    EXPECT_EQ(r->Text(), u"axcdefghij");
    Choisir(r, 10, 0);
    Taper(r, "y");
    EXPECT_EQ(r->Text(), u"axcdefghij");
    Touche(r, Qt::Key_Insert);
    EXPECT_FALSE(r->ModeRemplacement());

    // The tip lives 3 seconds at most.
    Choisir(r, 10, 0);
    Taper(r, "k");
    ASSERT_TRUE(r->InfoBulleAffichee());
    Horloge->Avancer(2900);
    EXPECT_TRUE(r->InfoBulleAffichee());
    Horloge->Avancer(100);
    EXPECT_FALSE(r->InfoBulleAffichee());
    EXPECT_EQ(r->InfoBulle(), nullptr);
    // And goes at once when the form moves.
    Taper(r, "k");
    ASSERT_TRUE(r->InfoBulleAffichee());
    Forme->SetLeft(Forme->Left() + 30);
    // Only 100 ms pass here, far less than the tip's 3 seconds, so its end can only come from the
    // move of the form.
    Horloge->Avancer(100);
    EXPECT_FALSE(r->InfoBulleAffichee());
}

TEST_F(SpellRichEdit, PasteIsCutToTheRoomLeftWithoutSplittingACharacter) {
    struct Cas {
        const Char* Texte;
        int32_t Debut, Longueur; // the selection pasted over
        const char* Colle;
        const Char* Attendu;
        bool Bulle;
    };
    // The room is 10 less what stays after the selection is removed. In the second case 10 - 3 = 7
    // characters stay and 3 fit, "uvw". In the third one unit is left and the pair needs two:
    // nothing goes in, not even the "z" that would fit. In the fifth the break counts one, so the
    // six positions raise no tip.
    const Cas cas[] = {
        {u"abcdefgh", 8, 0, "uvwxyz", u"abcdefghuv", true},
        {u"abcdefghij", 2, 3, "uvwxyz", u"abuvwfghij", true},
        {u"abcdefghi", 9, 0, "\xF0\x9F\x98\x80z", u"abcdefghi", true}, // U+1F600, two units
        {u"abcdefgh", 8, 0, "\xF0\x9F\x98\x80z", u"abcdefgh\U0001F600", true},
        {u"abc", 3, 0, "d\r\ne", u"abcd\r\ne", false},
        {u"abcdefghij", 10, 0, "z", u"abcdefghij", true},
    };
    TKtSpellRichEdit* r = Focalise();
    r->SetMaxLength(10);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Colle);
        r->SetTexte(c.Texte);
        // A tip from the case before could still be showing, as the clock does not move; it is
        // hidden so that the last check speaks of this paste only.
        r->MasquerInfoBulle();
        Choisir(r, c.Debut, c.Longueur);
        Presse(QString::fromUtf8(c.Colle));
        Touche(r, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(r->Text(), c.Attendu);
        EXPECT_EQ(r->InfoBulleAffichee(), c.Bulle);
    }
    // Without a limit the plain text goes in whole; read-only takes nothing.
    r->SetMaxLength(0);
    r->SetTexte(u"a");
    Choisir(r, 1, 0);
    Presse(QStringLiteral("bcdefghijklmnop"));
    r->PasteFromClipboard();
    EXPECT_EQ(r->Text(), u"abcdefghijklmnop");
    r->SetReadOnly(true);
    r->PasteFromClipboard();
    EXPECT_EQ(r->Text(), u"abcdefghijklmnop");
}

TEST_F(SpellRichEdit, AnyChangeBeyondTheLimitIsCutAtWholeCharacters) {
    TKtSpellRichEdit* r = Focalise();
    r->SetTexte(u"abcd\U0001F600ef");
    r->SetSelStart(7);
    // The text has 8 units and the pair takes 4 and 5. A cut after 5 units would keep half of it,
    // so the text ends at 4, and the caret, which was at 7, comes back to the new end.
    r->SetMaxLength(5);
    EXPECT_EQ(r->Text(), u"abcd") << "the pair is left out whole";
    EXPECT_EQ(r->SelStart(), 4);
    EXPECT_EQ(Bulle(r), u"Le nombre de caractères est limité à 5");
    // A line break counts one.
    r->SetMaxLength(6);
    r->SetTexte(u"ab\r\ncd");
    EXPECT_EQ(r->Text(), u"ab\r\ncd");
    // "a", "b", the break and "c" make 4. A cut made because the limit was lowered is not a
    // modification by the user, so the modified state stays false.
    r->SetMaxLength(4);
    EXPECT_EQ(r->Text(), u"ab\r\nc");
    EXPECT_TRUE(r->EstModifie() == false);

    // A text cut while it is put keeps the owner's OnChange (the cut puts the text again
    // inside the first SetTexte).
    int changements = 0;
    r->OnChange = [&](TObject*) { ++changements; };
    r->SetMaxLength(3);
    r->SetTexte(u"abcdef");
    EXPECT_EQ(r->Text(), u"abc");
    EXPECT_EQ(changements, 0);
    // An empty handler would also give a count of 0 above, so the test asks that it is still there
    // and then that a real key reaches it.
    ASSERT_TRUE(r->OnChange);
    r->SetSelStart(1);
    Touche(r, Qt::Key_Delete);
    EXPECT_EQ(changements, 1);

    // The soft limit cuts only what GetTexteLimite gives.
    r->SetMaxLength(0);
    r->SetLimiteSouple(5);
    r->SetTexte(u"abcd\U0001F600e");
    // The fifth unit is the first half of the pair, so the limited text stops at 4. In the next
    // text the break counts one, and "ab", the break and "cd" make exactly 5.
    EXPECT_EQ(r->GetTexteLimite(), u"abcd");
    EXPECT_TRUE(r->DepasseLimite());
    r->SetTexte(u"ab\r\ncdef");
    EXPECT_EQ(r->GetTexteLimite(), u"ab\r\ncd");
    r->SetTexte(u"ab");
    EXPECT_EQ(r->GetTexteLimite(), u"ab");
    EXPECT_FALSE(r->DepasseLimite());
}

TEST_F(SpellRichEdit, ADropInsertsNothing) {
    TKtSpellRichEdit* r = Focalise();
    r->SetTexte(u"texte");
    QMimeData depose;
    depose.setText(QStringLiteral("déposé"));
    QWidget* vue = static_cast<QTextEdit*>(Editeur(r))->viewport();
    // Qt offers a drag before it drops, so both events are sent, and to the viewport, the widget
    // that receives them in a scroll area. The mime data stays on the stack because the events do
    // not own it.
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &depose, Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(vue, &entree);
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &depose, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vue, &depot);
    EXPECT_EQ(r->Text(), u"texte");
}

TEST_F(SpellRichEdit, WithoutWantReturnsOnlyShiftEnterBreaksTheLine) {
    TKtSpellRichEdit* r = Focalise();
    r->SetWantReturns(false);
    Taper(r, "un");
    // Plain Enter has to leave the text alone and not replace anything; with Shift the same key
    // gives an ordinary line break.
    Touche(r, Qt::Key_Return);
    EXPECT_EQ(r->Text(), u"un");
    Touche(r, Qt::Key_Return, Qt::ShiftModifier);
    Taper(r, "deux");
    EXPECT_EQ(r->Text(), u"un\r\ndeux");
    r->CompterCaracteres();
    essais::CapturerEcran("saut-de-ligne");
}

// --- frame and height ---------------------------------------------------------------------------

TEST_F(SpellRichEdit, NoCounterBandUnderThreeLines) {
    TKtSpellRichEdit* r = Nouveau();
    const int32_t ligne = r->HauteurLigne();
    const int32_t bande = r->HauteurBandeau();
    struct Cas {
        int32_t Hauteur;
        bool Bande;
    };
    // The threshold is three text lines: two pixels less and the band goes, leaving only the
    // border's one pixel at the bottom. The last case brings the height back to 120, so the band
    // is visible for the checks after the loop.
    for (const Cas c : {Cas{2 * ligne, false}, Cas{3 * ligne - 2, false}, Cas{3 * ligne + 10, true},
                        Cas{120, true}}) {
        SCOPED_TRACE(c.Hauteur);
        r->SetHeight(c.Hauteur);
        EXPECT_EQ(r->BandeauCompteurVisible(), c.Bande);
        EXPECT_EQ(r->Encart().Bottom, 1 + (c.Bande ? bande : 0));
        EXPECT_EQ(r->Encart().Top, 1);
    }
    // The parts of the frame add up: the caption band has the counter band's height and comes on
    // top of the 1 pixel of border, which goes when the border is hidden. Without the counter
    // there is no bottom band, so the cog button that sits in it is hidden too.
    r->SetShowCaption(true);
    EXPECT_EQ(r->Encart().Top, 1 + bande);
    r->SetShowBorder(false);
    EXPECT_EQ(r->Encart().Top, bande);
    r->SetShowCharCount(false);
    EXPECT_EQ(r->Encart().Bottom, 0);
    EXPECT_FALSE(r->BoutonCorrecteur()->GetVisible());
}

TEST_F(SpellRichEdit, AutoSizeGrowsWithTheLinesUpToMaxVisibleLines) {
    TKtSpellRichEdit* r = Focalise(40);
    r->SetMaxVisibleLines(5);
    r->SetAutoSize(true);
    const int32_t ligne = r->HauteurLigne();
    const int32_t bordsEtBande = 4 + r->HauteurBandeau();
    // Even an empty edit, created 40 high, is given three lines. The rest is the counter band and
    // 4 pixels of edges.
    EXPECT_EQ(r->Height(), 3 * ligne + bordsEtBande);
    Taper(r, "un");
    for (const char* mot : {"deux", "trois"}) {
        Touche(r, Qt::Key_Return);
        Taper(r, mot);
    }
    Horloge->Avancer(50);
    EXPECT_EQ(r->Height(), 3 * ligne + bordsEtBande) << "three lines keep three";
    Touche(r, Qt::Key_Return);
    // Read without moving the clock: if the new line had to wait for a delay, the text would
    // scroll for a moment before the height followed.
    EXPECT_EQ(r->Height(), 4 * ligne + bordsEtBande) << "Enter grows at once";
    Taper(r, "quatre");
    Horloge->Avancer(50);
    EXPECT_EQ(r->Height(), 4 * ligne + bordsEtBande);
    // The lines fit: no scroll bar while the height follows them.
    essais::THorlogeEssai::Pomper();
    // Qt puts the bar in a container widget and shows or hides that one, so the parent is asked
    // and not the bar itself.
    EXPECT_FALSE(static_cast<QTextEdit*>(Editeur(r))
                     ->verticalScrollBar()
                     ->parentWidget()
                     ->isVisibleTo(Editeur(r)));
    for (const char* mot : {"cinq", "six", "sept"}) {
        Touche(r, Qt::Key_Return);
        Taper(r, mot);
    }
    Horloge->Avancer(50);
    // Seven lines have been typed by now, but the height stops at the maximum of five.
    EXPECT_EQ(r->LignesVisibles(), 5);
    EXPECT_EQ(r->Height(), 5 * ligne + bordsEtBande);
    essais::CapturerEcran("hauteur-auto");
}

// --- the picture --------------------------------------------------------------------------------

TEST_F(SpellRichEdit, TheBandsTheRedCounterAndTheMarksAsShown) {
    TKtSpellRichEdit* r = Nouveau(140);
    r->SetShowCaption(true);
    r->SetCaption(u"Description de la demande");
    // 90 % of 56 is 50.4: the text below is longer than that, so the counter is red, yet within
    // 56, so nothing is cut.
    r->SetMaxLength(56);
    r->SetAutoTrim(false);
    r->SetTexte(
        u"Bonjour,\r\nune maisson bleue bleue et verte\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nfin");
    r->SetFocus();
    r->SetSelStart(12);
    ASSERT_TRUE(r->VerifierOrthographe());
    EXPECT_EQ(r->InfosCompteur().FCaptionClr, mfcRed);
    // One wave under "maisson" and one dotted line under the second "bleue".
    EXPECT_EQ(Marques(r).size(), 2u);
    auto* vide = Nouveau(60, 20, 180);
    vide->SetTexteAide(u"Saisissez votre texte");
    essais::CapturerEcran("bandeaux");
    // The scroll bar lies between the bands, inside the border.
    essais::THorlogeEssai::Pomper();
    auto* e = static_cast<QTextEdit*>(r->Widget());
    const QWidget* barre = e->verticalScrollBar()->parentWidget();
    ASSERT_TRUE(barre->isVisibleTo(e));
    // Encart gives the space taken by the border and the bands on each side. The bar has to fill
    // exactly what is left, or it would run over the caption or the counter.
    EXPECT_EQ(barre->y(), r->Encart().Top);
    EXPECT_EQ(barre->y() + barre->height(), r->Height() - r->Encart().Bottom);
    EXPECT_EQ(barre->x() + barre->width(), r->Width() - r->Encart().Right);
}

} // namespace
