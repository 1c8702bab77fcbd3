// The message boxes: the three kinds (caption, buttons, title colour, icon, queue switch), the
// answers to clicks and keys, the default focus, the frame and title in the title's colour (also
// at 144 dpi), a peer's title escaped in its hint, the help, the main form's task-bar
// notifications, and the queue of pending messages: queued boxes one after another, behind an
// open box, from inside another box's wait, a wait that sleeps between messages, a wait ended
// by the application's end, and a queued box freed before its turn.

#include "CommunProduits/Affichage/dialogs/KtMessages.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/I_TaskbarNotifications.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using TVu = std::function<void(TKtCustomMessage*)>;

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // As the graphical application does, the idle pass runs the idle services; first it
        // runs what the test watches for.
        app_->OnIdle = [this](TObject*, bool& ADone) {
            ++inactivites_;
            if (std::function<void()> f = std::exchange(SurInactivite, nullptr)) f();
            if (Guet()) ADone = false;
            ADone = TServicesApplication::Invoquer(dsiIdle) && ADone;
        };
        plateforme::RemplacerParametres({u"/opt/outils/Outil.exe"});
        formes_ = Screen->CustomFormCount();
        // The program installs the icon font at start; the title's glyph needs it.
        police_ = InstallerPoliceTessFont();
    }
    void TearDown() override {
        plateforme::RetablirParametres();
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }

    TPanel* Contenu() {
        auto* p = Creer<TPanel>(app_);
        p->SetBounds(0, 0, 300, 60);
        return p;
    }
    // AVu runs at an idle pass of the box's modal loop, once the box is the topmost modal one.
    // Watched at idle, not by posted polls: a poll always pending would keep the loops from
    // ever idling.
    void Guetter(TKtCustomMessage* ABoite, TVu AVu) { guets_.push_back({ABoite, std::move(AVu)}); }
    bool Guet() {
        TKtCustomMessage* modale = BoiteModale();
        for (size_t n = 0; n < guets_.size(); ++n) {
            if (guets_[n].first != modale) continue;
            TVu vu = std::move(guets_[n].second);
            guets_.erase(guets_.begin() + static_cast<std::ptrdiff_t>(n));
            vu(modale);
            return true;
        }
        return false;
    }
    // The topmost visible modal message box.
    static TKtCustomMessage* BoiteModale() {
        TKtCustomMessage* trouvee = nullptr;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* f = Screen->CustomForms(i);
            if (f->FormState().Contient(fsModal) && f->Visible() &&
                f->InheritsFrom(TKtCustomMessage::ClassInfo()))
                trouvee = static_cast<TKtCustomMessage*>(f);
        }
        return trouvee;
    }
    // Runs the loop until every box made by the test is gone.
    void BouclerJusquAuDepart(const essais::TGardeBoucle& AGarde) {
        while (Screen->CustomFormCount() > formes_ && !AGarde.Declenchee() && !app_->Terminated())
            app_->HandleMessage();
    }

    TApplication* app_ = nullptr;
    int32_t formes_ = 0;
    void* police_ = nullptr;
    int32_t inactivites_ = 0;
    std::function<void()> SurInactivite;
    std::vector<std::pair<TKtCustomMessage*, TVu>> guets_;
};

QRgb Rgb(TColor AColor) {
    return qRgb(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}

TEST_F(Messages, LesTroisGenres) {
    struct TCas {
        TKtCustomMessage* Boite;
        TClass Classe;
        const char16_t* Titre;
        TKtBDBoutons Boutons;
        TColor Couleur;
        TypeCodeChar Icone;
        bool EnAttente;
    };
    const TCas cas[] = {
        {Creer<TKtInformation>(app_, Contenu()),
         TKtInformation::ClassInfo(),
         u"Information - Outil",
         {KtBFermer},
         0x65941B,
         C_icon_info_sign,
         true},
        {Creer<TKtConfirmation>(app_, TKtBDBoutons{KtBYes, KtBNo}, Contenu()),
         TKtConfirmation::ClassInfo(),
         u"Confirmation - Outil",
         {KtBYes, KtBNo},
         0x5555E5,
         C_icon_exclamation_sign,
         false},
        {Creer<TKtMrFiche>(app_, u"Ma fiche", Contenu()),
         TKtMrFiche::ClassInfo(),
         u"Ma fiche",
         {KtBFermer},
         0x198FF3,
         C_icon_question_sign,
         false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(int(&c - cas));
        TKtCustomMessage* b = c.Boite;
        EXPECT_EQ(b->ClassType(), c.Classe);
        EXPECT_EQ(b->Titre(), String(c.Titre));
        EXPECT_EQ(b->Boutons(), c.Boutons);
        EXPECT_EQ(b->CouleurTitre(), c.Couleur);
        EXPECT_EQ(b->IconeTitre().FCodeChar, c.Icone);
        EXPECT_EQ(b->IconeTitre().FontColor, 0xFFFFFF);
        EXPECT_EQ(b->MiseEnAttente(), c.EnAttente);
        EXPECT_FALSE(b->EstModale());
        EXPECT_TRUE(b->SansBordure());
        EXPECT_EQ(b->BorderWidth(), 3);
        EXPECT_EQ(b->Color(), KtJeuxCouleurs::CouleurFondSecondaire());
        EXPECT_EQ(b->PanneauBoutons()->Color(), KtJeuxCouleurs::CouleurFondSecondaire());
        EXPECT_TRUE(b->Contenu()->ParentColor());
        EXPECT_GT(b->HauteurEntete(), 0);
        // The content stands under the title bar.
        EXPECT_GE(b->Contenu()->Top(), b->HauteurEntete());
        b->SetCouleurTitre(0x123456);
        EXPECT_EQ(b->CouleurTitre(), 0x123456);
        b->Free();
    }
}

// With the application-information service, its display name instead of the program's.
TEST_F(Messages, NomDeLApplicationSelonLeService) {
    EXPECT_EQ(KtMessages::CaptionAvecApplication(u"Information"), u"Information - Outil");
    plateforme::RemplacerParametres({u"/opt/outils/sans-extension"});
    EXPECT_EQ(KtMessages::CaptionAvecApplication(u"Confirmation"),
              u"Confirmation - sans-extension");
}

TEST_F(Messages, ReponsesAuxClicsEtAuxTouches) {
    struct TCas {
        const char* Nom;
        std::function<void(TKtCustomMessage*)> Geste;
        int32_t Reponse;
    };
    auto clic = [](TKtBDBouton ABouton) {
        return [ABouton](TKtCustomMessage* B) {
            QTest::mouseClick(B->ControleBouton(ABouton)->Widget(), Qt::LeftButton);
        };
    };
    auto touche = [](Qt::Key ATouche) {
        return [ATouche](TKtCustomMessage* B) { QTest::keyClick(B->Widget(), ATouche); };
    };
    const TCas cas[] = {
        {"clic Oui", clic(KtBYes), 6},
        {"clic Non", clic(KtBNo), 7},
        // The focus starts on "&Oui": the space bar presses it.
        {"espace",
         [](TKtCustomMessage* B) {
             QTest::keyClick(B->ControleBouton(KtBYes)->Widget(), Qt::Key_Space);
         },
         6},
        {"Echap", touche(Qt::Key_Escape), 7},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto* b = Creer<TKtConfirmation>(app_, TKtBDBoutons{KtBYes, KtBNo}, Contenu());
        essais::TGardeBoucle garde;
        bool focusOui = false;
        Guetter(b, [&](TKtCustomMessage* B) {
            focusOui = B->ControleBouton(KtBYes)->Focused();
            c.Geste(B);
        });
        b->Afficher(true);
        EXPECT_TRUE(focusOui);
        EXPECT_EQ(TKtCustomBoiteDeDialogue::ResultatModal(b->BoutonPresse()), c.Reponse);
        b->Free();
    }
}

TEST_F(Messages, FocusSurFermerDUneInformation) {
    auto* b = Creer<TKtInformation>(app_, Contenu());
    b->SetMiseEnAttente(false);
    essais::TGardeBoucle garde;
    bool focusFermer = false;
    Guetter(b, [&](TKtCustomMessage* B) {
        focusFermer = B->ControleBouton(KtBFermer)->Focused();
        QTest::keyClick(B->ControleBouton(KtBFermer)->Widget(), Qt::Key_Space);
    });
    b->Afficher(true);
    EXPECT_TRUE(focusFermer);
    EXPECT_EQ(b->BoutonPresse(), KtBFermer);
    b->Free();
}

// The frame and the title bar in the title's colour, for each kind; one capture of each.
TEST_F(Messages, CadreEtTitreALaCouleurDuTitre) {
    struct TCas {
        const char* Nom;
        TKtCustomMessage* Boite;
        TColor Couleur;
    };
    const TCas cas[] = {
        {"information", Creer<TKtInformation>(app_, Contenu()), 0x65941B},
        {"confirmation", Creer<TKtConfirmation>(app_, TKtBDBoutons{KtBYes, KtBNo}, Contenu()),
         0x5555E5},
        {"fiche", Creer<TKtMrFiche>(app_, u"Fiche de l'élève", Contenu()), 0x198FF3},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TKtCustomMessage* b = c.Boite;
        b->Show();
        essais::CapturerEcran(c.Nom);
        const QImage image = b->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.width(), b->Width());
        const int32_t bas = image.height() - 2, droite = image.width() - 2;
        const int32_t milieu = image.height() / 2;
        // The frame on the four sides.
        for (const QPoint p : {QPoint(2, milieu), QPoint(droite, milieu),
                               QPoint(image.width() / 2, 2), QPoint(image.width() / 2, bas)}) {
            SCOPED_TRACE(p.x() * 10000 + p.y());
            EXPECT_EQ(image.pixel(p), Rgb(c.Couleur));
        }
        // The title bar, right of its caption.
        EXPECT_EQ(image.pixel(droite - 10, 3 + b->HauteurEntete() / 2), Rgb(c.Couleur));
        // The content area keeps the box's white.
        EXPECT_EQ(image.pixel(image.width() / 2, b->Contenu()->Top() + 5),
                  Rgb(KtJeuxCouleurs::CouleurFondSecondaire()));
        b->Hide();
        b->Free();
    }
}

// At 144 dpi the frame, the border and the title bar follow the scale.
TEST_F(Messages, CadreA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    auto* b = Creer<TKtInformation>(app_, Contenu());
    EXPECT_EQ(b->CurrentPPI(), 144);
    EXPECT_GE(b->LargeurFrame(), 4);
    EXPECT_EQ(b->BorderWidth(), b->LargeurFrame());
    EXPECT_EQ(b->PanelTitre()->Height(), 39);
    EXPECT_EQ(b->HauteurEntete(), 39);
    b->Show();
    // Scaled once: showing does not scale the bar again.
    EXPECT_EQ(b->PanelTitre()->CurrentPPI(), 144);
    EXPECT_EQ(b->PanelTitre()->Height(), 39);
    EXPECT_GE(b->Contenu()->Top(), b->LargeurFrame() + 39);
    const QImage image = b->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int32_t f = b->LargeurFrame();
    EXPECT_EQ(image.pixel(f - 1, image.height() / 2), Rgb(0x65941B));
    EXPECT_EQ(image.pixel(image.width() / 2, f - 1), Rgb(0x65941B));
    b->Hide();
    b->Free();
}

// The help goes to the help sheet when one is named and the service exists, else to OnAide.
class TMonsieurFicheFactice : public TInterfacedObject, public IMonsieurFiche {
    KT_CLASSE(TMonsieurFicheFactice, TInterfacedObject)
public:
    std::vector<String> Fiches;
    int32_t AfficherFiche(const String& ANom) override {
        Fiches.push_back(ANom);
        return 1;
    }
    // As the service does for a sheet the program lacks.
    String TitreFiche(const String& ANom) override {
        if (ANom == u"MFicheAbsente") throw EResNotFound(u"Ressource MFicheAbsente non trouvée");
        return u"Aide : " + ANom;
    }
};
KT_DEFINIR_CLASSE(TMonsieurFicheFactice, TInterfacedObject, IMonsieurFiche)

// A main form that counts what the boxes tell the task bar.
class TFormeBarreTaches : public TForm, public virtual ITaskbarNotifications {
    KT_CLASSE(TFormeBarreTaches, TForm)
public:
    explicit TFormeBarreTaches(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    HRESULT QueryInterface(const TGUID&, void** AObj) override {
        *AObj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }
    std::vector<int32_t> Appels;
    void PatienceInfinieAffichee() override { Appels.push_back(1); }
    void PatienceAffichee() override { Appels.push_back(2); }
    void ConfirmationCreee() override { Appels.push_back(3); }
    void InformationCreee() override { Appels.push_back(4); }
    void FenetreTerminee() override { Appels.push_back(5); }
    void SetMaximumProgression(int32_t) override { Appels.push_back(6); }
    void SetValeurProgression(int32_t) override { Appels.push_back(7); }
};
KT_DEFINIR_CLASSE(TFormeBarreTaches, TForm, ITaskbarNotifications)

TEST_F(Messages, NotificationsDeLaBarreDesTaches) {
    auto* principale = Creer<TFormeBarreTaches>(app_);
    app_->DefinirFormePrincipale(principale);
    Creer<TKtConfirmation>(app_, TKtBDBoutons{KtBYes}, nullptr)->Free();
    Creer<TKtInformation>(app_, nullptr)->Free();
    Creer<TKtMrFiche>(app_, u"Fiche", nullptr)->Free();
    EXPECT_EQ(principale->Appels, (std::vector<int32_t>{3, 5, 4, 5, 4, 5}));
    app_->DefinirFormePrincipale(nullptr);
    principale->Free();
}

// --- the queue of pending messages ---------------------------------------------------------

// Two information boxes asked in a row from idle code, not modally: both return 0 at once;
// the second is shown only once the first is closed, and each frees itself when closed.
TEST_F(Messages, InformationsEnFileLUneApresLAutre) {
    essais::TGardeBoucle garde;
    auto* a = Creer<TKtInformation>(app_, Contenu());
    auto* b = Creer<TKtInformation>(app_, Contenu());
    std::vector<TKtCustomMessage*> vues;
    bool deuxEnsemble = false;
    SurInactivite = [&] {
        SurInactivite = nullptr;
        a->Afficher(false);
        b->Afficher(false);
        EXPECT_EQ(a->BoutonPresse(), KtBAucun);
        EXPECT_FALSE(a->Visible());
        Guetter(a, [&](TKtCustomMessage* B) {
            vues.push_back(B);
            deuxEnsemble = b->Visible();
            B->AppuyerBouton(KtBFermer);
        });
        // a is freed by then: it closed before b came.
        Guetter(b, [&](TKtCustomMessage* B) {
            vues.push_back(B);
            B->AppuyerBouton(KtBFermer);
        });
    };
    BouclerJusquAuDepart(garde);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(vues, (std::vector<TKtCustomMessage*>{a, b}));
    EXPECT_FALSE(deuxEnsemble);
    EXPECT_FALSE(TSingletonPileMessagesEnAttente::Get().EstNonVide());
}

// An information box asked (modally) while a confirmation box is open waits for it; another
// one asked from inside that wait comes after the first. The wait sleeps until the next
// message: the idle pass is reached while the confirmation box stays open.
TEST_F(Messages, InformationDerriereUneConfirmationEtAttenteImbriquee) {
    essais::TGardeBoucle garde;
    auto* c = Creer<TKtConfirmation>(app_, TKtBDBoutons{KtBYes, KtBNo}, Contenu());
    auto* i = Creer<TKtInformation>(app_, Contenu());
    auto* j = Creer<TKtInformation>(app_, Contenu());
    std::vector<String> journal;
    Guetter(c, [&](TKtCustomMessage*) {
        // Inside i's wait: it reached the idle pass, where the loop sleeps.
        Guetter(c, [&](TKtCustomMessage*) {
            journal.push_back(u"attente endormie");
            // Inside j's wait too: c is answered.
            Guetter(c, [&](TKtCustomMessage*) {
                journal.push_back(i->Visible() || j->Visible() ? u"trop tôt" : u"c seule");
                for (TKtCustomMessage* m : std::initializer_list<TKtCustomMessage*>{i, j})
                    Guetter(m, [&](TKtCustomMessage* B) {
                        journal.push_back(B == i ? u"i" : u"j");
                        if (B == i) journal.push_back(c->Visible() ? u"c visible" : u"c cachée");
                        B->AppuyerBouton(KtBFermer);
                    });
                c->AppuyerBouton(KtBNo);
            });
            j->Afficher(true);
            journal.push_back(u"j rendue");
        });
        i->Afficher(true);
        journal.push_back(u"i rendue");
    });
    c->Afficher(true);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(TKtCustomBoiteDeDialogue::ResultatModal(c->BoutonPresse()), 7);
    EXPECT_EQ(journal, (std::vector<String>{u"attente endormie", u"c seule", u"i", u"c cachée",
                                            u"j", u"j rendue", u"i rendue"}));
    EXPECT_EQ(i->BoutonPresse(), KtBFermer);
    EXPECT_EQ(j->BoutonPresse(), KtBFermer);
    for (TKtCustomMessage* b : std::initializer_list<TKtCustomMessage*>{c, i, j})
        b->Free();
}

// A queued modal wait ends when the application terminates; the box stays queued, unshown,
// also by the idle passes that follow.
TEST_F(Messages, AttenteFinieParLArretDeLApplication) {
    essais::TGardeBoucle garde;
    auto* c = Creer<TKtConfirmation>(app_, TKtBDBoutons{KtBYes, KtBNo}, Contenu());
    auto* i = Creer<TKtInformation>(app_, Contenu());
    bool montree = false, enFile = false;
    Guetter(i, [&](TKtCustomMessage*) { montree = true; });
    Guetter(c, [&](TKtCustomMessage*) {
        plateforme::PosterAppelThreadPrincipal([&] { app_->Terminate(); });
        i->Afficher(true);
        enFile = TSingletonPileMessagesEnAttente::Get().EstNonVide();
    });
    c->Afficher(true);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(enFile);
    EXPECT_FALSE(montree);
    EXPECT_EQ(c->BoutonPresse(), KtBAucun);
    // Nor does the idle pass show it any more.
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_FALSE(montree);
    EXPECT_TRUE(TSingletonPileMessagesEnAttente::Get().EstNonVide());
    i->Free();
    EXPECT_FALSE(TSingletonPileMessagesEnAttente::Get().EstNonVide());
    c->Free();
}

// A queued box freed before its turn leaves the queue: the next idle pass shows nothing.
TEST_F(Messages, BoiteLibereeAvantSonTourQuitteLaFile) {
    auto* a = Creer<TKtInformation>(app_, Contenu());
    a->Afficher(false);
    EXPECT_TRUE(TSingletonPileMessagesEnAttente::Get().EstNonVide());
    a->Free();
    EXPECT_FALSE(TSingletonPileMessagesEnAttente::Get().EstNonVide());
    EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
    EXPECT_EQ(BoiteModale(), nullptr);
}

// A title that may come from a peer is drawn as text; cut short, it shows in full as a bold
// hint whose markup is escaped before it goes into the hint's HTML.
TEST_F(Messages, TitreVenuDUnPairEchappeDansSaBulle) {
    const String titre = u"<b>Dupont</b> & fils : une fiche au titre bien trop long pour la boîte";
    auto* p = Creer<TPanel>(app_);
    p->SetBounds(0, 0, 120, 40);
    auto* b = Creer<TKtMrFiche>(app_, titre, p);
    EXPECT_EQ(b->Titre(), titre);
    // A size imposed: no longer widened to the title.
    b->SetTailleContenu(120, 40);
    TKtPanelTitre* barre = b->PanelTitre();
    barre->Redisposer();
    ASSERT_FALSE(barre->RectCaption().IsEmpty());
    ASSERT_LT(barre->RectCaption().Width(), barre->TailleCaption().cx);
    THintInfo info;
    info.CursorPos = barre->RectCaption().CenterPoint();
    barre->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.HintStr,
              KtHTMLUtils::MarquerHtml(u"<div style=\"font-weight: bold\">" +
                                           KtHTMLUtils::EchapperHtml(titre) + u"</div>",
                                       0));
    EXPECT_NE(info.HintStr.find(u"&lt;b&gt;Dupont&lt;/b&gt; &amp; fils"), String::npos);
    b->Free();
}

// Help: the title's help button shows only with a sheet named and the service there, with the
// sheet's title as hint, and opens the sheet; otherwise the help goes to the box's event.
TEST_F(Messages, AideParLaFicheSinonLEvenement) {
    auto* b = Creer<TKtMrFiche>(app_, u"Fiche", Contenu());
    std::vector<TObject*> clics;
    b->OnAide = [&](TObject* Sender) { clics.push_back(Sender); };
    EXPECT_FALSE(b->PanelTitre()->BoutonAide());
    EXPECT_FALSE(b->PanelTitre()->BoutonConfiguration());
    b->SetFicheAide(u"MFicheEleve", nullptr);
    b->MettreAJourAide();
    EXPECT_FALSE(b->PanelTitre()->BoutonAide());
    b->ClicAide(b);
    EXPECT_EQ(clics, std::vector<TObject*>{b});

    Ref<TMonsieurFicheFactice> service(Creer<TMonsieurFicheFactice>());
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IMonsieurFiche::IID}, static_cast<IMonsieurFiche*>(service.Get()));
    b->MettreAJourAide();
    ASSERT_TRUE(b->PanelTitre()->BoutonAide());
    EXPECT_EQ(b->PanelTitre()->Bouton(NumBoutonAide)->Hint(), u"Aide : MFicheEleve");
    b->PanelTitre()->Bouton(NumBoutonAide)->Click();
    EXPECT_EQ(service->Fiches, std::vector<String>{u"MFicheEleve"});
    EXPECT_EQ(clics.size(), 1u);
    // A sheet the program lacks: the button without a title, the box still made.
    b->SetFicheAide(u"MFicheAbsente", nullptr);
    EXPECT_NO_THROW(b->MettreAJourAide());
    ASSERT_TRUE(b->PanelTitre()->BoutonAide());
    EXPECT_EQ(b->PanelTitre()->Bouton(NumBoutonAide)->Hint(), u"");
    // No sheet named any more: no button, the event again.
    b->SetFicheAide(u"", nullptr);
    b->MettreAJourAide();
    EXPECT_FALSE(b->PanelTitre()->BoutonAide());
    b->ClicAide(b);
    EXPECT_EQ(clics.size(), 2u);
    TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID);
    b->Free();
}

} // namespace
