// In-place text and integer inputs: the keys that end them and the key given back, the
// cancellations (Escape, an empty or unchanged text left by a click), the character filter,
// the out-of-bounds message that reopens the input, and what the input gives back on every
// path (the form's key preview, the application's exception handler, no field left).

#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/SaisieEnPlaceEssai.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace {

using namespace SaisieEnPlace;

class SaisieEnPlaceTexte : public essais::SaisieEnPlaceEssai {
protected:
    void SetUp() override {
        SaisieEnPlaceEssai::SetUp();
        app_->OnException = [this](TObject*, const Exception&) { ++exceptionsAvant_; };
        composants_ = panneau_->ComponentCount();
    }
    bool Texte(String& ATexte, const TypeValidationSaisie& AValidation = nullptr,
               bool ARefuserVide = false, bool AAnnulerSiInchange = false,
               const TypeProcKeyOverride& AFiltre = nullptr) {
        return SaisirTexte(panneau_, Rect(3, 2, 190, 22), 40, false, ARefuserVide, AValidation,
                           touche_, ATexte, AFiltre, AAnnulerSiInchange);
    }
    bool Entier(int32_t& AValeur, int32_t AMin, int32_t AMax, bool AAfficherIndefini = false,
                bool AAutoriserVide = false, bool* AIndefini = nullptr) {
        bool indefini = false;
        const bool r = SaisirEntier(panneau_, Rect(3, 2, 190, 22), true, AMin, AMax, false, false,
                                    nullptr, touche_, AValeur, indefini, AAutoriserVide,
                                    AAfficherIndefini, String(), true);
        if (AIndefini) *AIndefini = indefini;
        return r;
    }
    static TGeste SelectionnerTout() {
        return [](TWinControl* c) { static_cast<TCustomEdit*>(c)->SelectAll(); };
    }
    // What every input gives back, however it ended.
    void VerifierRendu() {
        EXPECT_EQ(0u, GestesRestants());
        EXPECT_FALSE(GardeDeclenchee());
        EXPECT_TRUE(forme_->KeyPreview);
        EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());
        EXPECT_EQ(nullptr, ChampEnCours());
        EXPECT_EQ(composants_, panneau_->ComponentCount());
        const int32_t avant = exceptionsAvant_;
        ASSERT_TRUE(app_->OnException);
        app_->OnException(nullptr, Exception(u"essai"));
        EXPECT_EQ(avant + 1, exceptionsAvant_);
    }

    TypeToucheDeValidation touche_ = tvAucune;
    int32_t exceptionsAvant_ = 0;
    int32_t composants_ = 0;
};

TEST(ValiderParTouches, TableDesTouches) {
    const TShiftState rien{}, maj{ssShift}, ctrl{ssCtrl};
    struct TCas {
        uint16_t Touche;
        TShiftState Etat;
        bool AuDebut, AFin;
        TypeToucheDeValidation Attendue; // tvAucune: refused
    };
    const TCas cas[] = {
        {VK_TAB, rien, false, false, tvTabulationAvant},
        {VK_TAB, maj, false, false, tvTabulationArriere},
        {VK_RETURN, rien, false, false, tvRetour},
        {VK_RETURN, maj, false, false, tvAucune},
        {VK_PRIOR, maj, false, false, tvPageHaut},
        {VK_NEXT, rien, false, false, tvPageBas},
        {VK_END, rien, false, true, tvAucune},
        {VK_END, ctrl, false, false, tvFin},
        {VK_HOME, rien, true, false, tvAucune},
        {VK_HOME, ctrl, false, false, tvDebut},
        {VK_LEFT, rien, false, false, tvAucune},
        {VK_LEFT, rien, true, false, tvFlecheGauche},
        {VK_LEFT, ctrl, false, false, tvFlecheGauche},
        {VK_RIGHT, rien, false, false, tvAucune},
        {VK_RIGHT, rien, false, true, tvFlecheDroite},
        {VK_RIGHT, ctrl, false, false, tvFlecheDroite},
        {VK_UP, rien, false, false, tvFlecheHaut},
        {VK_UP, maj, false, false, tvAucune},
        {VK_DOWN, rien, false, false, tvFlecheBas},
        {VK_DOWN, maj, false, false, tvAucune},
        {VK_ESCAPE, rien, true, true, tvAucune},
    };
    const std::initializer_list<uint16_t> toutes = {VK_TAB, VK_RETURN, VK_PRIOR, VK_NEXT,
                                                    VK_END, VK_HOME,   VK_LEFT,  VK_RIGHT,
                                                    VK_UP,  VK_DOWN,   VK_ESCAPE};
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        TypeToucheDeValidation t = tvPageBas;
        const TypeToucheDeValidation avant = c.Attendue == tvPageBas ? tvAucune : tvPageBas;
        t = avant;
        EXPECT_EQ(c.Attendue != tvAucune,
                  ValiderParTouches(toutes, c.Touche, c.Etat, c.AuDebut, c.AFin, t));
        // A refused key leaves the key given back as it was.
        EXPECT_EQ(c.Attendue != tvAucune ? c.Attendue : avant, t);
    }
    // The standard validators: Enter alone, or Enter and Tab.
    TypeToucheDeValidation t = tvAucune;
    EXPECT_FALSE(ValiderParEntree(VK_TAB, rien, false, false, t));
    EXPECT_TRUE(ValiderParEntreeOuTab(VK_TAB, maj, false, false, t));
    EXPECT_EQ(tvTabulationArriere, t);
}

// Each way to end a text input: the answer, the key given back, the caller's text.
TEST_F(SaisieEnPlaceTexte, FinsDeSaisie) {
    struct TCas {
        const char* Nom;
        std::function<std::vector<TGeste>(SaisieEnPlaceTexte*)> Gestes;
        TypeValidationSaisie Validation;
        bool AnnulerSiInchange;
        bool Reponse;
        TypeToucheDeValidation Touche;
        const char16_t* Texte;
    };
    const TCas cas[] = {
        {"Entrée", [](auto*) { return std::vector<TGeste>{Saisie("abc", Qt::Key_Return)}; },
         nullptr, false, true, tvRetour, u"abc"},
        {"Échap", [](auto*) { return std::vector<TGeste>{Saisie("abc", Qt::Key_Escape)}; }, nullptr,
         false, false, tvAucune, u"départ"},
        // Tab validates only with the validator that takes it.
        {"Tab", [](auto*) { return std::vector<TGeste>{Saisie("abc", Qt::Key_Tab)}; },
         &ValiderParEntreeOuTab, false, true, tvTabulationAvant, u"abc"},
        {"Maj+Tab",
         [](auto*) { return std::vector<TGeste>{Saisie("abc", Qt::Key_Tab, Qt::ShiftModifier)}; },
         &ValiderParEntreeOuTab, false, true, tvTabulationArriere, u"abc"},
        {"Tab sans le validateur puis Entrée",
         [](auto*) {
             return std::vector<TGeste>{[](TWinControl* c) {
                 Saisie("abc", Qt::Key_Tab)(c);
                 EXPECT_EQ(esInit, I_Saisies::EtatSaisie);
                 Touche(c, Qt::Key_Return);
             }};
         },
         nullptr, false, true, tvRetour, u"abc"},
        // Shift+Enter does not validate: the input goes on until Escape.
        {"Maj+Entrée",
         [](auto*) {
             return std::vector<TGeste>{[](TWinControl* c) {
                 Saisie("abc", Qt::Key_Return, Qt::ShiftModifier)(c);
                 EXPECT_EQ(esInit, I_Saisies::EtatSaisie);
                 Touche(c, Qt::Key_Escape);
             }};
         },
         nullptr, false, false, tvAucune, u"départ"},
        {"clic ailleurs",
         [](auto* t) {
             return std::vector<TGeste>{[](TWinControl* c) {
                                            SelectionnerTout()(c);
                                            Taper(c, "abc");
                                        },
                                        t->ClicAilleurs()};
         },
         nullptr, true, true, tvAucune, u"abc"},
        // A panel's input (cancelled when unchanged) left by a click without a change.
        {"clic ailleurs sans changement",
         [](auto* t) { return std::vector<TGeste>{t->ClicAilleurs()}; }, nullptr, true, false,
         tvAucune, u"départ"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Gestes(c.Gestes(this));
        String texte = u"départ";
        touche_ = tvPageHaut;
        EXPECT_EQ(c.Reponse, Texte(texte, c.Validation, false, c.AnnulerSiInchange));
        EXPECT_EQ(c.Touche, touche_);
        EXPECT_EQ(String(c.Texte), texte);
        VerifierRendu();
    }
}

// With RefuserVide, Enter on an empty field does nothing and a click elsewhere cancels.
TEST_F(SaisieEnPlaceTexte, RefuserVide) {
    Gestes({[this](TWinControl* c) {
                // The form's key preview is off while the input runs.
                EXPECT_FALSE(forme_->KeyPreview);
                SelectionnerTout()(c);
                Touche(c, Qt::Key_Delete);
                Touche(c, Qt::Key_Return);
                EXPECT_EQ(esInit, I_Saisies::EtatSaisie);
            },
            ClicAilleurs()});
    String texte = u"x";
    EXPECT_FALSE(Texte(texte, nullptr, true));
    EXPECT_EQ(u"x", texte);
    VerifierRendu();
}

// A filter that refuses digits: typed ones are dropped, a pasted text loses them and the
// caret stays after what was pasted.
TEST_F(SaisieEnPlaceTexte, FiltreDesCaracteresEtCollage) {
    const TypeProcKeyOverride sansChiffres = [](Char& c) {
        if (c >= u'0' && c <= u'9') c = 0;
        if (c == u'e') c = u'E';
    };
    Gestes({[](TWinControl* c) {
        auto* champ = static_cast<TCustomEdit*>(c);
        SelectionnerTout()(c);
        Taper(c, "a1b2e");
        EXPECT_EQ(u"abE", champ->Text());
        QGuiApplication::clipboard()->setText(QStringLiteral("x9y"));
        champ->SetSelStart(1);
        champ->SetSelLength(0);
        champ->Perform(WM_PASTE, 0, 0);
        EXPECT_EQ(u"axybE", champ->Text());
        EXPECT_EQ(3, champ->SelStart());
        Touche(c, Qt::Key_Return);
    }});
    String texte;
    EXPECT_TRUE(Texte(texte, nullptr, false, false, sansChiffres));
    EXPECT_EQ(u"axybE", texte);
    VerifierRendu();
}

// A click on a panel while another input is open only ends that one (validated).
TEST_F(SaisieEnPlaceTexte, LaFacadeFermeLaSaisieOuverte) {
    Gestes({[this](TWinControl* c) {
        Saisie("abc", Qt::Key_F2)(c);
        String autre = u"autre";
        TypeToucheDeValidation t = tvRetour;
        EXPECT_FALSE(SaisirTexteSurFacade(autre_, 10, false, false, nullptr, t, autre, nullptr));
        EXPECT_EQ(u"autre", autre);
        EXPECT_EQ(0, autre_->ComponentCount());
        EXPECT_EQ(esValidationParSortirSiEnSaisie, I_Saisies::EtatSaisie);
    }});
    String texte = u"départ";
    EXPECT_TRUE(Texte(texte));
    EXPECT_EQ(u"abc", texte);
    VerifierRendu();
}

// The facade's input opens on the panel's edit rectangle.
TEST_F(SaisieEnPlaceTexte, LaFacadeOuvreSurLeRectangleDuPanneau) {
    TRect attendu;
    panneau_->GetRectEdition(attendu, 0);
    Gestes({[&](TWinControl* c) {
        EXPECT_EQ(attendu, c->BoundsRect());
        EXPECT_TRUE(c->Focused());
        Taper(c, "abc");
        essais::CapturerEcran("saisie");
        Touche(c, Qt::Key_Return);
    }});
    String texte = u"départ";
    EXPECT_TRUE(SaisirTexteSurFacade(panneau_, 10, false, false, nullptr, touche_, texte, nullptr));
    EXPECT_EQ(u"départabc", texte);
    VerifierRendu();
}

TEST_F(SaisieEnPlaceTexte, EntierHorsBornesRouvreLaSaisie) {
    Gestes({Saisie("500", Qt::Key_Return), [](TWinControl* c) {
                // The first text is back, selected.
                EXPECT_EQ(u"7", static_cast<TCustomEdit*>(c)->Text());
                EXPECT_EQ(1, static_cast<TCustomEdit*>(c)->SelLength());
                Saisie("42", Qt::Key_Return)(c);
            }});
    int32_t valeur = 7;
    EXPECT_TRUE(Entier(valeur, 1, 100));
    EXPECT_EQ(42, valeur);
    EXPECT_EQ(tvRetour, touche_);
    ASSERT_EQ(1u, boites_->Boites.size());
    const essais::TBoiteNotee& b = boites_->Boites[0];
    EXPECT_EQ(u"Le nombre saisi doit être compris entre 1 et 100.", b.Texte);
    EXPECT_EQ(u"Saisie incorrecte", b.Titre);
    EXPECT_EQ(tmsInformationSimple, b.Genre);
    EXPECT_EQ(bmsValider, b.Boutons);
    EXPECT_TRUE(b.Modal);
    VerifierRendu();
}

TEST_F(SaisieEnPlaceTexte, FinsDeSaisieEntiere) {
    struct TCas {
        const char* Nom;
        std::function<TGeste(SaisieEnPlaceTexte*)> Geste;
        int32_t Min, Max;
        bool AfficherIndefini, AutoriserVide;
        bool Reponse;
        int32_t Valeur;
        bool Indefini;
    };
    const TCas cas[] = {
        // Equal bounds: none.
        {"sans bornes", [](auto*) { return Saisie("-123456", Qt::Key_Return); }, 0, 0, false, false,
         true, -123456, false},
        // The indeterminate text validated as it stands cancels.
        {"indéterminé", [](auto*) { return [](TWinControl* c) { Touche(c, Qt::Key_Return); }; }, 0,
         0, true, false, false, 7, false},
        {"vidé",
         [](auto*) {
             return [](TWinControl* c) {
                 SelectionnerTout()(c);
                 Touche(c, Qt::Key_Delete);
                 Touche(c, Qt::Key_Return);
             };
         },
         0, 10, false, true, true, 0, true},
        // Ended from outside with a number out of bounds: cancelled, no message.
        {"sortie hors bornes",
         [](auto*) {
             return [](TWinControl* c) {
                 Saisie("50", Qt::Key_F2)(c);
                 TSingletonGestionSaisies::SortirSiEnSaisie(false);
             };
         },
         1, 10, false, false, false, 7, false},
        {"clic ailleurs sans changement", [](auto* t) { return t->ClicAilleurs(); }, 1, 10, false,
         false, false, 7, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Gestes({c.Geste(this)});
        int32_t valeur = 7;
        bool indefini = !c.Indefini;
        EXPECT_EQ(c.Reponse,
                  Entier(valeur, c.Min, c.Max, c.AfficherIndefini, c.AutoriserVide, &indefini));
        EXPECT_EQ(c.Valeur, valeur);
        if (c.Reponse) {
            EXPECT_EQ(c.Indefini, indefini);
        }
        EXPECT_TRUE(boites_->Boites.empty());
        VerifierRendu();
    }
}

// An exception while the input runs (here from the loop's idle step) ends it in error, shown
// the standard way; the caller's text stays and the application's own handler is back.
TEST_F(SaisieEnPlaceTexte, UneExceptionPendantLaSaisieLaTermine) {
    Gestes({[](TWinControl* c) {
        Taper(c, "a");
        throw Exception(u"panne pendant la saisie");
    }});
    String texte = u"départ";
    EXPECT_FALSE(Texte(texte));
    EXPECT_EQ(u"départ", texte);
    EXPECT_EQ(std::vector<String>{u"panne pendant la saisie"}, erreurs_);
    EXPECT_EQ(0, exceptionsAvant_);
    VerifierRendu();
}

// A box that raises while the input runs: the exception reaches the caller, and the input
// still gives back the key preview and the exception handler and frees its field.
TEST_F(SaisieEnPlaceTexte, UneBoiteQuiEchoueRendTout) {
    boites_->QuandMontree = [] { throw std::runtime_error("boîte en panne"); };
    Gestes({Saisie("500", Qt::Key_Return)});
    int32_t valeur = 7;
    EXPECT_THROW(Entier(valeur, 1, 100), std::runtime_error);
    EXPECT_EQ(7, valeur);
    VerifierRendu();
}

} // namespace

namespace {

// The application ending while an input runs: the nested loop stops and the input is
// cancelled instead of waiting forever.
TEST_F(SaisieEnPlaceTexte, LaFinDeLApplicationAnnuleLaSaisie) {
    Gestes({[this](TWinControl* c) {
        Taper(c, "abc");
        app_->Terminate();
    }});
    String texte = u"départ";
    EXPECT_FALSE(Texte(texte));
    EXPECT_EQ(u"départ", texte);
    EXPECT_TRUE(app_->Terminated());
    VerifierRendu();
}

} // namespace
