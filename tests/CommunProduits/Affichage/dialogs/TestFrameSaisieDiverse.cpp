// The entry of one value: the control of each kind, the value there and back, the choices,
// the sets as check boxes or text, the height cap, and the dialog driven from the test
// (Enter pressing OK, the placement at the reference control, property values).

#include "CommunProduits/Affichage/dialogs/FrameSaisieDiverse.h"

#include "CommunProduits/Affichage/controls/KtCalendar.h"
#include "CommunProduits/Affichage/controls/KtNumericEdit.h"
#include "CommunProduits/Affichage/dialogs/KtBoiteDeDialogue.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/ListesDeroulantes.h"
#include "platform/vcl/Panneaux.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using TSet = std::array<uint8_t, 32>;

// Builds a set as a bit map: element e is bit e % 8 of byte e / 8. So 3 gives 0x08 in byte 0, and
// 15 gives 0x80 in byte 1. Elements must lie between 0 and 255, the range of the 32 bytes; nothing
// checks it here.
TSet SetDe(std::initializer_list<int> AElements) {
    TSet s{};
    for (int e : AElements)
        s[e / 8] = static_cast<uint8_t>(s[e / 8] | (1u << (e % 8)));
    return s;
}

// The box open in the modal loop; null when none.
TKtCustomBoiteDeDialogue* BoiteOuverte() {
    // Goes from the last form back to the first, so the box listed last is found ahead of any
    // other.
    for (int32_t i = Screen->CustomFormCount() - 1; i >= 0; --i)
        if (Screen->CustomForms(i)->InheritsFrom(TKtCustomBoiteDeDialogue::ClassInfo()))
            return static_cast<TKtCustomBoiteDeDialogue*>(Screen->CustomForms(i));
    return nullptr;
}

class FrameSaisieDiverse : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // The application owns the form, so TearDown frees it along with the application. The
        // frame has no owner and is tied to the form by its Parent only.
        fiche_ = Creer<TForm>(app_);
        fiche_->SetBounds(0, 0, 600, 900);
        frame_ = Creer<TFrameDeSaisieDiverse>(nullptr);
        frame_->SetParent(fiche_);
    }
    void TearDown() override { FreeAndNil(app_); }

    // The value through Initialiser and Valider; AValide tells whether Valider read it.
    template <class T>
    T AllerRetour(uint8_t AGenre, const T& AValeur, const std::vector<String>& AChoix = {},
                  int32_t ADecalage = 0, int32_t ATailleSet = 0) {
        // The value travels as an untyped address, so T must match the kind: int32_t for 0,
        // uint32_t for 1, int64_t for 2, double for 3, String for 4, TSet for 5 and TDateTime for
        // 6.
        frame_->Initialiser(AGenre, &AValeur, AChoix, ADecalage, ATailleSet);
        // A separate, zeroed variable: the value given cannot pass for the value read.
        T lue{};
        valide_ = frame_->Valider(&lue);
        return lue;
    }
    // ADansLaBoite runs inside the box's modal loop, then the call under way goes on.
    static void DansLaBoite(
        std::function<void(TKtCustomBoiteDeDialogue*, TFrameDeSaisieDiverse*)> ADansLaBoite) {
        // The action is copied into the posted call, which runs after this method has returned.
        // What a test captures by reference stays valid, because the blocking call that follows
        // keeps its locals alive.
        plateforme::PosterAppelThreadPrincipal([ADansLaBoite] {
            TKtCustomBoiteDeDialogue* boite = BoiteOuverte();
            ASSERT_NE(boite, nullptr);
            ADansLaBoite(boite, static_cast<TFrameDeSaisieDiverse*>(boite->Contenu()));
        });
    }
    // Sends the release of the Enter key, which is enough for the edits to press OK.
    static void Entree(TWinControl* AEdit) { AEdit->Perform(WM_KEYUP, VK_RETURN, 0); }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TFrameDeSaisieDiverse* frame_ = nullptr;
    // Result of the last AllerRetour, read afterwards by the checks of the round-trip test.
    bool valide_ = false;
};

// Each kind shows its control alone, which takes the focus, and gives its value back.
TEST_F(FrameSaisieDiverse, SeptGenresAllerRetour) {
    // Reads the state left by the AllerRetour just before it, so it must follow that call
    // directly. The index is printed to tell which control was wrongly shown or hidden.
    const auto seul = [this](TWinControl* AControle) {
        for (int32_t i = 0; i < frame_->ScrollBoxSaisie->ControlCount(); ++i) {
            TControl* c = frame_->ScrollBoxSaisie->Controls(i);
            EXPECT_EQ(c->Visible(), c == AControle) << i;
        }
        EXPECT_EQ(frame_->ControleFocus(), AControle);
        EXPECT_TRUE(valide_);
    };
    EXPECT_EQ(AllerRetour(0, int32_t(-123456)), -123456);
    seul(frame_->EditNumerique);
    EXPECT_EQ(frame_->EditNumerique->ValueType(), vtInteger);
    // 4000000000 is above 2147483647, the largest int32_t, so a signed reading on the way would
    // not give it back.
    EXPECT_EQ(AllerRetour(1, uint32_t(4000000000u)), 4000000000u);
    seul(frame_->EditNumerique);
    EXPECT_EQ(AllerRetour(2, int64_t(-9000000000000000000)), -9000000000000000000);
    seul(frame_->EditChaine);
    EXPECT_EQ(frame_->EditChaine->Text(), u"-9000000000000000000");
    // 3.25 is 13/4 and exact in binary, which allows a strict comparison.
    EXPECT_EQ(AllerRetour(3, 3.25), 3.25);
    seul(frame_->EditNumerique);
    EXPECT_EQ(frame_->EditNumerique->ValueType(), vtFloat);
    EXPECT_EQ(frame_->EditNumerique->Text(), u"3,25");
    EXPECT_EQ(AllerRetour(4, String(u"Texte libre")), u"Texte libre");
    seul(frame_->EditChaine);
    // A set of 2 bytes (elements 0 to 15) as its text.
    EXPECT_EQ(AllerRetour(5, SetDe({1, 2, 3, 7, 15}), {}, 0, 2), SetDe({1, 2, 3, 7, 15}));
    seul(frame_->EditChaine);
    // The run 1, 2, 3 is shortened to a range while 7 and 15 stay single. With a size of 2, only
    // bytes 0x8E and 0x80 carry elements; the other thirty remain zero on both sides.
    EXPECT_EQ(frame_->EditChaine->Text(), u"[1..3,7,15]");
    const TDateTime date = plateforme::DateTimeDepuisElements(2024, 2, 29, 8, 30, 0, 0);
    // The edit shows the day alone, yet the comparison covers the whole number, including the
    // fraction for 08:30: the time must survive an entry that does not display it.
    EXPECT_EQ(double(AllerRetour(6, date)), double(date));
    seul(frame_->EditDate);
    EXPECT_EQ(frame_->EditDate->Text(), u"29/02/2024");
}

TEST_F(FrameSaisieDiverse, ChoixAvecDecalage) {
    const std::vector<String> choix{u"a", u"b", u"c"};
    int32_t valeur = 11;
    // With choices the combo holds an index, not the value: the offset is subtracted on the way in
    // and added on the way out, so index 2 gives 2 + 10 = 12 below.
    frame_->Initialiser(0, &valeur, choix, 10, 0);
    EXPECT_TRUE(frame_->ComboSaisie->Visible());
    // 11 - 10.
    EXPECT_EQ(frame_->ComboSaisie->ItemIndex(), 1);
    EXPECT_EQ(frame_->ComboSaisie->Text(), u"b");
    frame_->ComboSaisie->SetItemIndex(2);
    ASSERT_TRUE(frame_->Valider(&valeur));
    EXPECT_EQ(valeur, 12);
    frame_->ComboSaisie->SetItemIndex(-1);
    // With nothing selected there is no value to give; the call fails and leaves the 12 from
    // before.
    EXPECT_FALSE(frame_->Valider(&valeur));
    EXPECT_EQ(valeur, 12);
    // A value outside the choices selects nothing; kind 1 takes no offset.
    valeur = 50;
    // 50 - 10 = 40, past the last index, which is 2.
    frame_->Initialiser(0, &valeur, choix, 10, 0);
    EXPECT_EQ(frame_->ComboSaisie->ItemIndex(), -1);
    uint32_t cardinal = 2;
    // The same offset of 10 is passed but has no effect: value 2 selects index 2, where
    // subtracting would give -8.
    frame_->Initialiser(1, &cardinal, choix, 10, 0);
    EXPECT_EQ(frame_->ComboSaisie->ItemIndex(), 2);
}

// Numbers beyond the kind's type are refused rather than wrapped.
TEST_F(FrameSaisieDiverse, NombresHorsDuType) {
    struct TCas {
        uint8_t Genre;
        double Saisi;
        bool Valide;
    };
    // The rows sit on the limits of both types: 2147483647 and 4294967295 are the largest values
    // accepted and the next whole number is refused. At the low end -2147483648 still fits kind 0,
    // while -1 is already too small for the unsigned kind 1. A double holds all of these exactly.
    const TCas cas[] = {
        {0, 2147483647, true},   {0, 2147483648.0, false}, {0, -2147483648.0, true},
        {1, 4294967295.0, true}, {1, 4294967296.0, false}, {1, -1, false},
    };
    for (const TCas& c : cas) {
        // The difference of the addresses is the row's index, which names the failing case in the
        // output.
        SCOPED_TRACE(&c - cas);
        // One variable serves both kinds: it is larger than their four bytes, and its zero reads
        // as 0 for either.
        int64_t valeur = 0;
        frame_->Initialiser(c.Genre, &valeur, {}, 0, 0);
        frame_->EditNumerique->SetValue(c.Saisi);
        EXPECT_EQ(frame_->Valider(&valeur), c.Valide);
    }
    int64_t l = 0;
    frame_->Initialiser(2, &l, {}, 0, 0);
    // The whole text has to be a number: the leading 12 is not accepted on its own.
    frame_->EditChaine->SetText(u"12x");
    EXPECT_FALSE(frame_->Valider(&l));
}

TEST_F(FrameSaisieDiverse, SetEnCasesACocher) {
    const TSet set = SetDe({3});
    // One byte of set, with an offset of 2: the three choices stand for elements 2, 3 and 4.
    frame_->Initialiser(5, set.data(), {u"deux", u"trois", u"quatre"}, 2, 1);
    const std::vector<TCheckBox*>& cases = frame_->CasesACocher();
    ASSERT_EQ(cases.size(), 3u);
    // Box i stands for element i + 2: the second one for 3.
    const bool cochees[] = {false, true, false};
    const char16_t* libelles[] = {u"deux", u"trois", u"quatre"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cases[i]->Checked(), cochees[i]) << i;
        EXPECT_EQ(cases[i]->Caption(), libelles[i]) << i;
        if (i > 0) {
            // The boxes are stacked from top to bottom in the order of the choices.
            EXPECT_GT(cases[i]->Top(), cases[i - 1]->Top()) << i;
        }
    }
    // With several boxes, no single control is singled out for the focus.
    EXPECT_EQ(frame_->ControleFocus(), nullptr);
    cases[2]->SetChecked(true);
    TSet lu{};
    // A pattern rather than zeros, so that a write beyond the set's size would show.
    lu.fill(0xAA);
    ASSERT_TRUE(frame_->Valider(lu.data()));
    // Only the set's byte is written.
    TSet attendu = SetDe({3, 4});
    attendu.fill(0xAA);
    // Elements 3 and 4 make 0x08 + 0x10 = 0x18 in byte 0; the 31 other bytes must keep the
    // pattern.
    attendu[0] = SetDe({3, 4})[0];
    EXPECT_EQ(lu, attendu);
    // A new entry makes its own boxes.
    frame_->Initialiser(5, set.data(), {u"seul"}, 0, 1);
    EXPECT_EQ(frame_->CasesACocher().size(), 1u);
}

TEST_F(FrameSaisieDiverse, SetEnTexte) {
    struct TCas {
        const char16_t* Texte;
        int32_t TailleSet;
        bool Valide;
        TSet Set;
    };
    // Brackets and outer spaces are optional, and an empty text is a valid empty set. A semicolon
    // is no separator. The size bounds the elements: one byte holds 0 to 7, so 7 passes and 9 does
    // not.
    const TCas cas[] = {
        {u"1..3,7", 32, true, SetDe({1, 2, 3, 7})},
        {u" [1..3,7] ", 32, true, SetDe({1, 2, 3, 7})},
        {u"", 32, true, SetDe({})},
        {u"x", 32, false, {}},
        {u"1;2", 32, false, {}},
        // Element 9 does not fit a set of one byte; no set size, no value.
        {u"9", 1, false, {}},
        {u"7", 1, true, SetDe({7})},
        {u"1", 0, false, {}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        const TSet vide{};
        frame_->Initialiser(5, vide.data(), {}, 0, c.TailleSet);
        frame_->EditChaine->SetText(c.Texte);
        TSet lu{};
        EXPECT_EQ(frame_->Valider(lu.data()), c.Valide);
        // After a refusal only the result counts; the content of the buffer is not examined.
        if (c.Valide) {
            EXPECT_EQ(lu, c.Set);
        }
    }
    // A size above 32 is read as 32: nothing beyond the value is read or written.
    std::array<uint8_t, 40> large{};
    // A marker past the 32 bytes of a set. Were it read, elements from 264 on would show up in the
    // text, which must be "[]".
    large[33] = 0xFF;
    frame_->Initialiser(5, large.data(), {}, 0, 40);
    EXPECT_EQ(frame_->EditChaine->Text(), u"[]");
    // 255 is the largest element: 255 / 8 = 31 and 255 % 8 = 7, hence 0x80 in byte 31 and nothing
    // in byte 32.
    frame_->EditChaine->SetText(u"255");
    ASSERT_TRUE(frame_->Valider(large.data()));
    EXPECT_EQ(large[31], 0x80);
    EXPECT_EQ(large[32], 0);
    EXPECT_EQ(large[33], 0xFF);
}

TEST_F(FrameSaisieDiverse, HauteurBornee) {
    String texte;
    frame_->Initialiser(4, &texte, {}, 0, 0);
    const TEdit* e = frame_->EditChaine;
    // With a single control the frame ends right under it, bottom margin included.
    EXPECT_EQ(frame_->Height(), e->Top() + e->Height() + e->Margins()->Bottom());

    const TSet set{};
    frame_->Initialiser(5, set.data(), {u"a", u"b", u"c"}, 0, 32);
    // Each box counts with both of its margins: those of neighbouring boxes add up and do not
    // overlap.
    int32_t somme = 0;
    for (const TCheckBox* c : frame_->CasesACocher())
        somme += c->Margins()->Top() + c->Height() + c->Margins()->Bottom();
    EXPECT_EQ(frame_->Height(), somme);

    std::vector<String> choix;
    // A hundred choices fit the 256 elements of 32 bytes, so it is the height that reaches a limit
    // here and not the set.
    for (int i = 0; i < 100; ++i)
        choix.push_back(u"Choix " + IntToStr(i));
    frame_->Initialiser(5, set.data(), choix, 0, 32);
    EXPECT_EQ(frame_->Height(), TFrameDeSaisieDiverse::HauteurMaximale);
    // The rest is reached by scrolling.
    const TCheckBox* derniere = frame_->CasesACocher().back();
    EXPECT_GT(derniere->Top() + derniere->Height(), frame_->ScrollBoxSaisie->ClientHeight());
    EXPECT_TRUE(frame_->ScrollBoxSaisie->VertScrollBar()->IsScrollBarVisible());
}

// Shown, the frame gives the focus to the control of its kind.
TEST_F(FrameSaisieDiverse, FocusALAffichage) {
    auto* autre = Creer<TEdit>(fiche_);
    autre->SetParent(fiche_);
    frame_->SetVisible(false);
    fiche_->Show();
    // Another control takes the focus first, so that a later move to the frame's edit can be seen.
    autre->SetFocus();
    ASSERT_EQ(fiche_->ActiveControl(), autre);
    int32_t valeur = 1;
    // Done while the frame is still hidden: the kind decides which control is to have the focus,
    // and showing the frame then gives it.
    frame_->Initialiser(0, &valeur, {}, 0, 0);
    frame_->SetVisible(true);
    EXPECT_EQ(fiche_->ActiveControl(), frame_->EditNumerique);
}

// At 144 dpi the design is scaled, the cap is not.
TEST_F(FrameSaisieDiverse, HauteurBorneeA144Dpi) {
    // When this answers true the test ends here; the checks below count on a screen at 144 dpi.
    if (essais::AvecEcrans("144")) return;
    std::vector<String> choix;
    for (int i = 0; i < 100; ++i)
        choix.push_back(u"Choix " + IntToStr(i));
    TProprietes::TypeValeurProp set;
    set.TypeProp = TProprietes::tvSet;
    essais::TGardeBoucle garde;
    // Posted before the blocking call, as in every dialog test here. Cancel is pressed at the end,
    // without which the call would go on waiting.
    DansLaBoite([](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse* AFrame) {
        EXPECT_EQ(AFrame->CurrentPPI(), 144);
        EXPECT_EQ(AFrame->Height(), TFrameDeSaisieDiverse::HauteurMaximale);
        ABoite->AppuyerBouton(KtBCancel);
    });
    // The set has no element and the choices start at 0; as the box was cancelled, the answer is
    // false.
    EXPECT_FALSE(TFrameDeSaisieDiverse::SaisirValeurPropriete(set, u"Jours", nullptr, choix, 0));
}

// --- the dialog ----------------------------------------------------------------------------

TEST_F(FrameSaisieDiverse, EntreeValideEtPlacement) {
    // The main form, above which the box opens.
    auto* reference = Creer<TForm>(app_);
    // The position and size come back as plain numbers in the centring check below.
    reference->SetBounds(100, 80, 600, 400);
    app_->DefinirFormePrincipale(reference);
    reference->Show();
    String valeur = u"avant";
    bool place = false;
    essais::TGardeBoucle garde;
    DansLaBoite([&](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse* AFrame) {
        EXPECT_EQ(ABoite->Caption(), u"Nom");
        EXPECT_EQ(ABoite->Boutons(), (TKtBDBoutons{KtBCancel, KtBOK}));
        EXPECT_EQ(AFrame->EditChaine->Text(), u"avant");
        // Centred on the form's outer bounds. A box of 300 by 200 would sit at (600 - 300) / 2 +
        // 100 = 250 and (400 - 200) / 2 + 80 = 180.
        place = ABoite->Left() == (600 - ABoite->Width()) / 2 + 100 &&
                ABoite->Top() == (400 - ABoite->Height()) / 2 + 80;
        AFrame->EditChaine->SetText(u"après");
        essais::CapturerEcran("saisie-texte");
        Entree(AFrame->EditChaine);
    });
    EXPECT_TRUE(TFrameDeSaisieDiverse::Saisir(&valeur, u"Nom", reference, 4, {}, 0, 0));
    EXPECT_TRUE(place);
    EXPECT_EQ(valeur, u"après");
    // A control inside the form: centred on its place on the screen, the form's client
    // origin moved by its Left and Top.
    auto* panneau = Creer<TPanel>(reference);
    panneau->SetParent(reference);
    panneau->SetBounds(50, 40, 200, 100);
    const TPoint client = reference->ClientToScreen(TPoint{0, 0});
    // Reset, so that the success of the first box cannot stand in for the second.
    place = false;
    DansLaBoite([&](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse*) {
        // The box may be larger than the panel, and the offset is then negative: 300 wide gives
        // (200 - 300) / 2 = -50, which the panel's Left of 50 brings back to client.X.
        place = ABoite->Left() == (200 - ABoite->Width()) / 2 + client.X + 50 &&
                ABoite->Top() == (100 - ABoite->Height()) / 2 + client.Y + 40;
        ABoite->AppuyerBouton(KtBCancel);
    });
    EXPECT_FALSE(TFrameDeSaisieDiverse::Saisir(&valeur, u"Nom", panneau, 4, {}, 0, 0));
    EXPECT_TRUE(place);
    // Enter in the number edit as well; Cancel leaves the value.
    int32_t nombre = 5;
    DansLaBoite([](TKtCustomBoiteDeDialogue*, TFrameDeSaisieDiverse* AFrame) {
        // Goes in as text, so validation has to turn it into a number.
        AFrame->EditNumerique->SetText(u"42");
        Entree(AFrame->EditNumerique);
    });
    EXPECT_TRUE(TFrameDeSaisieDiverse::Saisir(&nombre, u"Nombre", nullptr, 0, {}, 0, 0));
    EXPECT_EQ(nombre, 42);
    DansLaBoite([](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse* AFrame) {
        AFrame->EditNumerique->SetText(u"7");
        ABoite->AppuyerBouton(KtBCancel);
    });
    EXPECT_FALSE(TFrameDeSaisieDiverse::Saisir(&nombre, u"Nombre", nullptr, 0, {}, 0, 0));
    EXPECT_EQ(nombre, 42);
    // OK with an entry that cannot be read: false, the value untouched.
    DansLaBoite([](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse* AFrame) {
        AFrame->ComboSaisie->SetItemIndex(-1);
        // OK still closes the box when nothing is selected; the failure only shows in what Saisir
        // returns.
        ABoite->AppuyerBouton(KtBOK);
    });
    EXPECT_FALSE(TFrameDeSaisieDiverse::Saisir(&nombre, u"Choix", nullptr, 0, {u"a"}, 0, 0));
    EXPECT_EQ(nombre, 42);
    // Every box went with its frame.
    EXPECT_EQ(BoiteOuverte(), nullptr);
}

TEST_F(FrameSaisieDiverse, ValeurDePropriete) {
    essais::TGardeBoucle garde;
    // No entry for these: false at once, no box shown.
    TProprietes::TypeValeurProp booleen(Boolean(true));
    // Nothing is posted for these two calls, so no action would be there to close a box if one
    // opened.
    EXPECT_FALSE(TFrameDeSaisieDiverse::SaisirValeurPropriete(booleen, u"B", nullptr, {}, 0));
    EXPECT_EQ(booleen.TypeProp, TProprietes::tvBoolean);
    TProprietes::TypeValeurProp blob;
    blob.TypeProp = TProprietes::tvBlob;
    EXPECT_FALSE(TFrameDeSaisieDiverse::SaisirValeurPropriete(blob, u"B", nullptr, {}, 0));

    // A set, of 32 bytes, through check boxes.
    TProprietes::TypeValeurProp set;
    set.TypeProp = TProprietes::tvSet;
    // With an offset of 2, element 3 belongs to the second box, the one expected to be checked.
    set.VSet.Inclure(3);
    DansLaBoite([](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse* AFrame) {
        ASSERT_EQ(AFrame->CasesACocher().size(), 3u);
        EXPECT_TRUE(AFrame->CasesACocher()[1]->Checked());
        // The third box is element 4. It joins the 3 already present, hence {3, 4} once OK is
        // pressed.
        AFrame->CasesACocher()[2]->SetChecked(true);
        essais::CapturerEcran("saisie-cases");
        ABoite->AppuyerBouton(KtBOK);
    });
    ASSERT_TRUE(TFrameDeSaisieDiverse::SaisirValeurPropriete(set, u"Jours", nullptr,
                                                             {u"deux", u"trois", u"quatre"}, 2));
    EXPECT_EQ(set.TypeProp, TProprietes::tvSet);
    EXPECT_EQ(set.VersByteSet(), (TProprietes::TypeByteSet{3, 4}));

    // Many choices: the box stops growing with its frame, which scrolls.
    std::vector<String> choix;
    for (int i = 0; i < 100; ++i)
        choix.push_back(u"Choix " + IntToStr(i));
    DansLaBoite([](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse* AFrame) {
        EXPECT_EQ(AFrame->Height(), TFrameDeSaisieDiverse::HauteurMaximale);
        // The margin of 100 leaves room for what the box adds around the frame, such as its
        // buttons, while still showing that the box did not grow with the hundred choices.
        EXPECT_LT(ABoite->ClientHeight(), TFrameDeSaisieDiverse::HauteurMaximale + 100);
        EXPECT_TRUE(AFrame->ScrollBoxSaisie->VertScrollBar()->IsScrollBarVisible());
        essais::CapturerEcran("saisie-cases-800");
        ABoite->AppuyerBouton(KtBCancel);
    });
    EXPECT_FALSE(TFrameDeSaisieDiverse::SaisirValeurPropriete(set, u"Jours", nullptr, choix, 0));

    // The other kinds keep their type.
    struct TCas {
        TProprietes::TypeValeurProp Avant;
        const char16_t* Saisi;
        TProprietes::TypeValeurProp Apres;
    };
    // Each row gives the value before, the text typed and the value expected. -8000000000 does not
    // fit 32 bits, and 2,75 uses the decimal comma. 45000.0 has no fraction, so it is a date at
    // midnight, just like the one expected after the entry.
    const TCas cas[] = {
        {TProprietes::TypeValeurProp(int32_t(1)), u"-8", TProprietes::TypeValeurProp(int32_t(-8))},
        {TProprietes::TypeValeurProp(uint32_t(1)), u"8", TProprietes::TypeValeurProp(uint32_t(8))},
        {TProprietes::TypeValeurProp(int64_t(1)), u"-8000000000",
         TProprietes::TypeValeurProp(int64_t(-8000000000))},
        {TProprietes::TypeValeurProp(1.5), u"2,75", TProprietes::TypeValeurProp(2.75)},
        {TProprietes::TypeValeurProp(String(u"a")), u"b",
         TProprietes::TypeValeurProp(String(u"b"))},
        {TProprietes::TypeValeurProp(TDateTime(45000.0)), u"01/03/2025",
         TProprietes::TypeValeurProp(plateforme::DateTimeDepuisElements(2025, 3, 1, 0, 0, 0, 0))},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        // A copy, since the call writes its result into the value and the table is constant.
        TProprietes::TypeValeurProp valeur = c.Avant;
        const String saisi = c.Saisi;
        DansLaBoite([saisi](TKtCustomBoiteDeDialogue* ABoite, TFrameDeSaisieDiverse* AFrame) {
            // For the kinds in this table the focus control is an edit of some sort, so all of
            // them can be filled through its text, whatever the exact class.
            auto* edit = static_cast<TCustomEdit*>(AFrame->ControleFocus());
            ASSERT_NE(edit, nullptr);
            edit->SetText(saisi);
            ABoite->AppuyerBouton(KtBOK);
        });
        ASSERT_TRUE(TFrameDeSaisieDiverse::SaisirValeurPropriete(valeur, u"V", nullptr, {}, 0));
        EXPECT_EQ(valeur.TypeProp, c.Apres.TypeProp);
        EXPECT_TRUE(valeur == c.Apres);
    }
}

} // namespace
