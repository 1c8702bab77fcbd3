// The inactivity controller and the console lock on the test's clock: the countdown runs out
// after the delay and once only, the user's input restarts it (a move to the same point or
// while another program is active does not), the delay is kept within its bounds, lands in
// the parameter file and a failed write is reported; the deferred lock waits behind a modal
// form and behind a blocking wait (whose loop still feeds the countdown); the delay menu and
// the toggle button.

#include "sessions/lock/ImplVerrouillageAdmin.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "application/AttenteApplicationVcl.h"
#include "application/GestionSaisies.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/CrochetsSysteme.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"
#include "tests/support/Outils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint64_t kSeconde = 1000;
constexpr uint64_t kDelaiMs = 180 * kSeconde;

class TControleurEssai : public TControleurActiviteUtilisateur {
public:
    using TControleurActiviteUtilisateur::TControleurActiviteUtilisateur;
    int Expirations = 0;

protected:
    void SurInactivite() override { ++Expirations; }
};

// What is locked: the current target and the others, each locked or not.
class TVerrouillageEssai : public TCustomVerrouillageAdmin {
public:
    using TCustomVerrouillageAdmin::TCustomVerrouillageAdmin;

    bool EstVerrouille() override { return Courant; }
    bool Courant = true;
    bool Autres = true;
    bool Echouer = false;
    std::vector<std::string> Journal;

    bool TousVerrouilles() override { return Courant && Autres; }

protected:
    void AppliquerVerrouillage(bool AVerrouille, bool ATous) override {
        Journal.push_back(std::string(AVerrouille ? "verrouiller" : "deverrouiller") +
                          (ATous ? " tout" : ""));
        if (Echouer) throw Exception(u"cible injoignable");
        Courant = AVerrouille;
        if (ATous) Autres = AVerrouille;
    }
};

// Records the lock changes told to the subscribers.
struct TAbonneEssai : TObject {
    std::vector<bool> Recus;
    void SurChangement(bool AVerrou) { Recus.push_back(AVerrou); }
};

class TModifExterneEssai : public TObjetInterfacable,
                           public virtual ITraitementModifExternePersistanceApplicatif {
public:
    TModifExterneEssai() : TObjetInterfacable(true) {}
    void SurModificationExterne(IPersistanceParametresApplicatifPartages*, bool) override {}
};

void Envoyer(QWidget* AWidget, QEvent& AEvenement) {
    QCoreApplication::sendEvent(AWidget, &AEvenement);
}

void Touche(QWidget* AWidget) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    Envoyer(AWidget, e);
}

void Souris(QWidget* AWidget, QEvent::Type AType, QPoint APoint,
            Qt::MouseButton ABouton = Qt::NoButton) {
    const QPointF global = AWidget->mapToGlobal(QPointF(APoint));
    QMouseEvent e(AType, QPointF(APoint), global, ABouton,
                  AType == QEvent::MouseButtonPress ? Qt::MouseButtons(ABouton) : Qt::NoButton,
                  Qt::NoModifier);
    Envoyer(AWidget, e);
}

class VerrouillageAdmin : public ::testing::Test {
protected:
    void SetUp() override {
        routines_ = GestionSaisies::Routines();
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(nullptr, CreateNew);
        fiche_->SetBounds(100, 100, 400, 200);
        fiche_->Show();
        Application->DefinirFormePrincipale(fiche_);
        QApplication::setActiveWindow(fiche_->Widget());
        gestion_ = Ref<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>());
        attente_ = Ref<IAttente>(Creer<TAttenteApplicationVcl>());
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionTraitementDiffere::IID},
                                                            gestion_.Get());
        TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID}, attente_.Get());
        // A file of each test's own: the tests of one process share the test folder.
        fichier_ = plateforme::DeUtf8(
            essais::SousDossierEssai("parametres") + "/" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xcfg");
    }
    void TearDown() override {
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionTraitementDiffere::IID);
        TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
        gestion_->Arreter();
        gestion_ = nullptr;
        attente_ = nullptr;
        GestionSaisies::Enregistrer(routines_);
        Application->DefinirFormePrincipale(nullptr);
        fiche_->Free();
        FreeAndNil(app_);
    }

    Ref<IPersistanceParametresApplicatif> Parametres(const String& AFichier = String()) {
        return Ref<IPersistanceParametresApplicatif>(Creer<TPersistanceParametresApplicatif>(
            AFichier.empty() ? fichier_ : AFichier, u"1.0"));
    }
    Ref<TControleurEssai> Controleur(int32_t ADelai = 0,
                                     IPersistanceParametresApplicatif* AParametres = nullptr) {
        return Ref<TControleurEssai>(Creer<TControleurEssai>(AParametres, ADelai));
    }
    // A lock with its own controller over the parameter file, everything unlocked.
    Ref<TVerrouillageEssai> Verrou(IPersistanceParametresApplicatif* AParametres = nullptr) {
        return Ref<TVerrouillageEssai>(Creer<TVerrouillageEssai>(AParametres, nullptr));
    }
    // One idle pass: the deferred treatments are asked and the first ready one runs.
    static void Passe() { TServicesApplication::Invoquer(dsiIdle); }
    std::string Fichier() const { return essais::LireFichier(plateforme::EnUtf8(fichier_)); }

    essais::THorlogeEssai horloge_;
    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    Ref<IGestionTraitementDiffere> gestion_;
    Ref<IAttente> attente_;
    String fichier_;
    TRoutinesGestionSaisies routines_; // the toolkit's, registered by its module
};

// --- the countdown ----------------------------------------------------------------------

// Nothing runs before Demarrer; then the delay passes once, to the millisecond, and the
// countdown stops until started again.
TEST_F(VerrouillageAdmin, LeCompteAReboursExpireUneFoisApresLeDelai) {
    Ref<TControleurEssai> c = Controleur();
    EXPECT_EQ(180, c->GetDelai());
    EXPECT_FALSE(c->EstActif());
    horloge_.Avancer(2 * kDelaiMs);
    EXPECT_EQ(0, c->Expirations);

    const double avant = plateforme::MaintenantLocal().Valeur;
    c->Demarrer(nullptr);
    EXPECT_TRUE(c->EstActif());
    EXPECT_NEAR(avant + 180.0 / 86400, c->GetEcheance().Valeur, 5.0 / 86400);
    horloge_.Avancer(kDelaiMs - 1);
    EXPECT_EQ(0, c->Expirations);
    horloge_.Avancer(1);
    EXPECT_EQ(1, c->Expirations);
    EXPECT_FALSE(c->EstActif());
    horloge_.Avancer(3 * kDelaiMs);
    EXPECT_EQ(1, c->Expirations);

    // Started while running: the countdown is not restarted.
    c->Demarrer(nullptr);
    horloge_.Avancer(100 * kSeconde);
    c->Demarrer(nullptr);
    horloge_.Avancer(80 * kSeconde);
    EXPECT_EQ(2, c->Expirations);

    // A delay of 0 stops the control: nothing ever expires.
    c->Demarrer(nullptr);
    c->SetDelai(0);
    EXPECT_TRUE(c->EstActif()); // SetDelai restarts nothing
    c->Demarrer(nullptr);
    EXPECT_FALSE(c->EstActif());
    horloge_.Avancer(86400 * kSeconde);
    EXPECT_EQ(2, c->Expirations);
}

// Which input restarts the countdown: keys and clicks always, a move only to another point
// while the application is active.
TEST_F(VerrouillageAdmin, LesEntreesRelancentLeCompteARebours) {
    QWidget* w = fiche_->Widget();
    Ref<TControleurEssai> controleur = Controleur();
    // The point is kept only while the countdown runs: (10, 10) is the last one seen.
    controleur->Demarrer(nullptr);
    Souris(w, QEvent::MouseMove, QPoint(10, 10));
    horloge_.Avancer(kDelaiMs);
    int expirations = 1;
    ASSERT_EQ(expirations, controleur->Expirations);
    struct Cas {
        const char* nom;
        bool actif;
        std::function<void()> entree;
        bool relance;
    };
    const std::vector<Cas> cas = {
        {"touche", true, [w] { Touche(w); }, true},
        {"clic", true,
         [w] {
             Souris(w, QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton);
         },
         true},
        {"molette", true,
         [w] {
             QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             Envoyer(w, e);
         },
         true},
        {"deplacement", true,
         [w] {
             Souris(w, QEvent::MouseMove, {40, 12});
         },
         true},
        {"meme point", true,
         [w] {
             Souris(w, QEvent::MouseMove, {40, 12});
         },
         false},
        {"deplacement inactif", false,
         [w] {
             Souris(w, QEvent::MouseMove, {80, 50});
         },
         false},
        {"touche inactif", false, [w] { Touche(w); }, true},
        {"clic inactif", false,
         [w] {
             Souris(w, QEvent::MouseButtonPress, {30, 30}, Qt::RightButton);
         },
         true},
        // Back active, the point refused while inactive was not kept: it counts now.
        {"deplacement redevenu actif", true,
         [w] {
             Souris(w, QEvent::MouseMove, {80, 50});
         },
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QApplication::setActiveWindow(c.actif ? w : nullptr);
        ASSERT_EQ(c.actif, ApplicationActive());
        controleur->Demarrer(nullptr);
        horloge_.Avancer(100 * kSeconde);
        c.entree();
        horloge_.Avancer(80 * kSeconde);
        EXPECT_EQ(expirations + (c.relance ? 0 : 1), controleur->Expirations);
        horloge_.Avancer(100 * kSeconde);
        EXPECT_EQ(++expirations, controleur->Expirations);
    }
}

// --- the stored delay -------------------------------------------------------------------

// The delay lands in the parameter file and a new controller finds it there.
TEST_F(VerrouillageAdmin, LeDelaiArriveDansLeFichierDeParametres) {
    {
        Ref<IPersistanceParametresApplicatif> p = Parametres();
        Ref<TControleurEssai> c = Controleur(0, p.Get());
        c->SetDelai(600);
        EXPECT_EQ(600, c->GetDelai());
    }
    std::string texte = Fichier();
    std::erase_if(texte, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    EXPECT_NE(std::string::npos,
              texte.find("<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>600</Delai>"
                         "</ControleurActiviteUtilisateur>"))
        << texte;
    Ref<IPersistanceParametresApplicatif> p = Parametres();
    EXPECT_EQ(600, Controleur(0, p.Get())->GetDelai());
    EXPECT_EQ(600, Controleur(1200, p.Get())->GetDelai()); // the stored delay wins

    // Without a file nothing is saved, the delay is taken all the same.
    Ref<TControleurEssai> seul = Controleur(300);
    seul->SetDelai(1800);
    EXPECT_EQ(1800, seul->GetDelai());
}

// The delay is kept within 0 to 86 400 s: a value outside is refused with a clear message,
// a stored one outside is ignored as a text that is not an integer is.
TEST_F(VerrouillageAdmin, LeDelaiResteDansSesBornes) {
    Ref<IPersistanceParametresApplicatif> p = Parametres();
    Ref<TControleurEssai> c = Controleur(0, p.Get());
    c->SetDelai(86400);
    for (int32_t refuse : {-1, 86401, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(refuse);
        EXPECT_EQ(u"Le délai de verrouillage automatique doit être compris entre 0 et 86400 "
                  u"secondes (" +
                      IntToStr(refuse) + u" demandé).",
                  essais::MessageDe([&] { c->SetDelai(refuse); }));
        EXPECT_EQ(86400, c->GetDelai());
    }
    EXPECT_NE(std::string::npos, Fichier().find("<Delai>86400</Delai>"));

    struct Cas {
        const char* texte;
        int32_t attendu;
    };
    for (const Cas& cas : {Cas{"0", 0}, Cas{"3600", 3600}, Cas{"-5", 180}, Cas{"86401", 180},
                           Cas{"999999999999", 180}, Cas{"trois", 180}, Cas{"", 180}}) {
        SCOPED_TRACE(cas.texte);
        essais::EcrireFichier(plateforme::EnUtf8(fichier_),
                              std::string("<?xml version=\"1.0\"?><Root VERSION=\"1.0\">"
                                          "<ControleurActiviteUtilisateur VERSION=\"1\"><Delai>") +
                                  cas.texte + "</Delai></ControleurActiviteUtilisateur></Root>");
        Ref<IPersistanceParametresApplicatif> relu = Parametres();
        EXPECT_EQ(cas.attendu, Controleur(0, relu.Get())->GetDelai());
    }
}

// A write that fails, or that the file's other writer made the parameter file skip, is
// reported and not taken as saved: the delay and the file stay as they were.
TEST_F(VerrouillageAdmin, UnEchecDEcritureNEstPasPrisPourUnEnregistrement) {
    // A folder of the path that is a file: the write fails.
    const std::string bloque = essais::SousDossierEssai("bloque") + "/fichier";
    essais::EcrireFichier(bloque, "pas un dossier");
    const String impossible = plateforme::DeUtf8(bloque + "/Console.xcfg");
    Ref<IPersistanceParametresApplicatif> p = Parametres(impossible);
    Ref<TControleurEssai> c = Controleur(0, p.Get());
    const String message = essais::MessageDe([&] { c->SetDelai(600); });
    EXPECT_EQ(0u, message.find(u"Le délai de verrouillage automatique n'a pas pu être "
                               u"enregistré dans « " +
                               impossible + u" » : "))
        << plateforme::EnUtf8(message);
    EXPECT_EQ(180, c->GetDelai());

    // Another process wrote the file since it was read: the write is skipped.
    {
        Ref<TControleurEssai> premier = Controleur(0, Parametres().Get());
        premier->SetDelai(300);
    }
    auto* partage = Creer<TPersistanceParametresApplicatif>(fichier_, u"1.0");
    Ref<IPersistanceParametresApplicatif> lu(partage);
    partage->SetTraitementModifExterne(
        Ref<ITraitementModifExternePersistanceApplicatif>(Creer<TModifExterneEssai>()));
    Ref<TControleurEssai> second = Controleur(0, lu.Get());
    {
        Ref<IPersistanceParametresApplicatif> autre = Parametres();
        autre->AjouterNoeud(u"AutreSection", 1, true);
        ASSERT_TRUE(autre->EcrireFichier());
    }
    const std::string avant = Fichier();
    EXPECT_EQ(u"Le délai de verrouillage automatique n'a pas pu être enregistré dans « " +
                  fichier_ + u" » : le fichier a été modifié par un autre programme.",
              essais::MessageDe([&] { second->SetDelai(1200); }));
    EXPECT_EQ(300, second->GetDelai());
    EXPECT_EQ(avant, Fichier());
}

// --- the lock ---------------------------------------------------------------------------

// Unlocking starts the countdown; its expiry locks everything through the deferred
// treatment, tells the subscribers and stops the countdown.
TEST_F(VerrouillageAdmin, LExpirationVerrouilleToutEnDiffere) {
    Ref<TVerrouillageEssai> v = Verrou();
    EXPECT_EQ((std::vector<std::string>{"deverrouiller tout"}), v->Journal);
    EXPECT_FALSE(v->EstVerrouille());
    EXPECT_FALSE(v->Controleur()->EstActif());
    TAbonneEssai abonne;
    v->GetNotificateur()->Abonner(
        TEvenementNotificationChangementVerrouillageIU::De<&TAbonneEssai::SurChangement>(&abonne),
        false);

    // The current target only: the others stay unlocked, so the countdown runs.
    v->DefinirVerrouillage(true);
    EXPECT_TRUE(v->Controleur()->EstActif());
    v->DefinirVerrouillage(true); // no change: nothing applied, nothing told
    v->Autres = true;
    v->ChangerVerrouillage(true); // nothing left unlocked: the countdown stops
    EXPECT_FALSE(v->Controleur()->EstActif());
    v->DefinirVerrouillage(false);
    EXPECT_TRUE(v->Controleur()->EstActif());
    EXPECT_EQ((std::vector<bool>{true, true, false}), abonne.Recus);

    horloge_.Avancer(kDelaiMs);
    EXPECT_FALSE(v->EstVerrouille()); // deferred: nothing before the next pass
    EXPECT_TRUE(gestion_->TraitementEnAttente(u"VerrouillageDiffere"));
    Passe();
    EXPECT_TRUE(v->EstVerrouille());
    EXPECT_TRUE(v->TousVerrouilles());
    EXPECT_FALSE(v->Controleur()->EstActif());
    EXPECT_EQ((std::vector<bool>{true, true, false, true}), abonne.Recus);
    EXPECT_EQ((std::vector<std::string>{"deverrouiller tout", "verrouiller", "verrouiller",
                                        "deverrouiller", "verrouiller tout"}),
              v->Journal);

    // A failure of the change still reaches the subscribers, then goes on.
    v->Echouer = true;
    EXPECT_EQ(u"cible injoignable", essais::MessageDe([&] { v->ChangerVerrouillage(false); }));
    EXPECT_EQ((std::vector<bool>{true, true, false, true, false}), abonne.Recus);
}

// Input restarts the lock's countdown: with a key pressed now and then the console stays
// unlocked; once left alone it locks.
TEST_F(VerrouillageAdmin, LesEntreesRetardentLeVerrouillage) {
    Ref<TVerrouillageEssai> v = Verrou();
    v->ActiverControleActivite(true);
    for (int i = 0; i < 5; ++i) {
        horloge_.Avancer(kDelaiMs - kSeconde);
        Touche(fiche_->Widget());
        Passe();
    }
    EXPECT_FALSE(v->EstVerrouille());
    horloge_.Avancer(kDelaiMs);
    Passe();
    EXPECT_TRUE(v->EstVerrouille());
}

// The expiry under a modal form: the lock waits until the form is closed, then locks. The
// toolkit's closing routine (and a stand-in doing the same) has the deferred treatment close
// the form itself, as a cancel; with the framework's fallback the open modal form only holds
// the lock back until the user closes it.
TEST_F(VerrouillageAdmin, LeVerrouillageAttendLaFermetureDeLaFicheModale) {
    enum TFermeture { fBoiteAOutils, fSubstitut, fRepli };
    for (const TFermeture fermeture : {fBoiteAOutils, fSubstitut, fRepli}) {
        SCOPED_TRACE(fermeture);
        TForm* modale = Creer<TForm>(nullptr, CreateNew);
        modale->SetBounds(150, 150, 200, 100);
        TRoutinesGestionSaisies routines;
        if (fermeture == fBoiteAOutils) {
            routines = routines_;
            ASSERT_TRUE(routines.FermerFichesEtSortirSaisie);
        } else if (fermeture == fSubstitut) {
            routines.FermerFichesEtSortirSaisie = [modale](TComponent*) {
                if (!modale->Visible()) return false;
                modale->Close(); // modal: its result becomes mrCancel
                return true;
            };
        }
        GestionSaisies::Enregistrer(routines);
        Ref<TVerrouillageEssai> v = Verrou();
        v->ActiverControleActivite(true);
        bool vu = false;
        essais::TGardeBoucle garde;
        plateforme::PosterAppelThreadPrincipal([&] {
            vu = true;
            horloge_.Avancer(kDelaiMs);
            EXPECT_TRUE(gestion_->TraitementEnAttente(u"VerrouillageDiffere"));
            for (int i = 0; i < 3; ++i)
                Passe();
            EXPECT_FALSE(v->EstVerrouille());
            if (fermeture == fRepli) modale->SetModalResult(mrOk);
        });
        EXPECT_EQ(fermeture == fRepli ? mrOk : mrCancel, modale->ShowModal());
        EXPECT_TRUE(vu);
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_FALSE(v->EstVerrouille());
        Passe();
        EXPECT_TRUE(v->EstVerrouille());
        modale->Free();
    }
}

// During a server call (a blocking wait): input taken by the wait's own loop restarts the
// countdown, the countdown still runs out, and the lock waits for the call's end without
// closing any window; then it locks at once.
TEST_F(VerrouillageAdmin, PendantUnAppelServeurLeCompteAReboursCourtEtLeVerrouAttend) {
    int fermetures = 0;
    TRoutinesGestionSaisies routines;
    routines.FermerFichesEtSortirSaisie = [&](TComponent*) {
        ++fermetures;
        return false;
    };
    GestionSaisies::Enregistrer(routines);
    Ref<TVerrouillageEssai> v = Verrou();
    v->ActiverControleActivite(true);

    class TConditionEssai : public TObjetInterfacable, public virtual IConditionFinDAttente {
    public:
        explicit TConditionEssai(std::function<bool()> AEtape)
            : TObjetInterfacable(true), FEtape(std::move(AEtape)) {}
        bool EstAtteinte(bool, bool) override { return FEtape(); }

    private:
        std::function<bool()> FEtape;
    };
    int etape = 0;
    bool attendu = false;
    essais::TGardeBoucle garde;
    void* fenetres = nullptr;
    Ref<IConditionFinDAttente> condition(Creer<TConditionEssai>([&]() -> bool {
        switch (etape++) {
        case 0:
            // The call's windows are disabled; a key over one comes through the wait's loop.
            fenetres = attente_->DesactiverFenetres();
            horloge_.Avancer(100 * kSeconde);
            QCoreApplication::postEvent(
                fiche_->Widget(),
                new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
            return false;
        case 1:
            horloge_.Avancer(100 * kSeconde);
            EXPECT_FALSE(gestion_->TraitementsEnAttente()); // restarted by the key
            horloge_.Avancer(80 * kSeconde);
            EXPECT_TRUE(gestion_->TraitementEnAttente(u"VerrouillageDiffere"));
            for (int i = 0; i < 3; ++i)
                Passe();
            EXPECT_FALSE(v->EstVerrouille());
            EXPECT_EQ(0, fermetures);
            attendu = true;
            attente_->ReactiverFenetres(fenetres);
            return true;
        default:
            return true;
        }
    }));
    attente_->Attendre(condition.Get(), 0);
    EXPECT_TRUE(attendu);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_FALSE(attente_->EstEnAttente());
    Passe();
    EXPECT_TRUE(v->EstVerrouille());
    EXPECT_EQ(1, fermetures);
}

// --- the delay menu and the toggle button -----------------------------------------------

// Six choices, the current one checked; a choice saves the delay, restarts the countdown
// and moves the check; the checked one changes nothing; a delay that cannot be saved leaves
// the menu as it was.
TEST_F(VerrouillageAdmin, LeMenuDesDelais) {
    Ref<IPersistanceParametresApplicatif> p = Parametres();
    Ref<TVerrouillageEssai> v = Verrou(p.Get());
    auto* menu = Creer<TKtPopupMenu>(nullptr);
    v->RemplirMenuDelais(menu);
    const auto etat = [menu] {
        std::string s;
        for (int32_t i = 0; i < menu->Items()->Count(); ++i) {
            const TMenuItem* e = menu->Items()->Items(i);
            s += plateforme::EnUtf8(e->Caption) + "=" + std::to_string(e->Tag) +
                 (e->Checked() ? "*" : "") + ";";
        }
        return s;
    };
    EXPECT_EQ("3 min=180*;5 min=300;10 min=600;20 min=1200;30 min=1800;60 min=3600;", etat());

    menu->Items()->Items(2)->Click();
    EXPECT_EQ(600, v->GetDelaiVerrouillage());
    EXPECT_TRUE(v->Controleur()->EstActif());
    EXPECT_EQ("3 min=180;5 min=300;10 min=600*;20 min=1200;30 min=1800;60 min=3600;", etat());
    EXPECT_NE(std::string::npos, Fichier().find("<Delai>600</Delai>"));
    TMenuItem* coche = menu->Items()->Items(2);
    coche->Click(); // already the delay: the same items stay
    EXPECT_EQ(coche, menu->Items()->Items(2));

    // A stored delay that is none of the choices checks none.
    v->SetDelaiVerrouillage(200);
    v->RemplirMenuDelais(menu);
    EXPECT_EQ("3 min=180;5 min=300;10 min=600;20 min=1200;30 min=1800;60 min=3600;", etat());
    menu->Free();

    // The write fails: reported (the message box has no handler here), nothing changes.
    const std::string bloque = essais::SousDossierEssai("bloque-menu") + "/fichier";
    essais::EcrireFichier(bloque, "x");
    Ref<IPersistanceParametresApplicatif> impossible =
        Parametres(plateforme::DeUtf8(bloque + "/Console.xcfg"));
    Ref<TVerrouillageEssai> w = Verrou(impossible.Get());
    auto* second = Creer<TKtPopupMenu>(nullptr);
    w->RemplirMenuDelais(second);
    TMenuItem* premier = second->Items()->Items(0);
    second->Items()->Items(5)->Click();
    EXPECT_EQ(180, w->GetDelaiVerrouillage());
    EXPECT_FALSE(w->Controleur()->EstActif());
    EXPECT_EQ(premier, second->Items()->Items(0));
    EXPECT_TRUE(premier->Checked());
    second->Free();
}

// The toggle: down with the open padlock while unlocked, up with the closed one while
// locked, its hints, its group; a right click while unlocked opens the delay menu under
// the button, while locked nothing.
TEST_F(VerrouillageAdmin, LeBoutonDeVerrouillage) {
    void* police = InstallerPoliceTessFont();
    fiche_->SetColor(0x503A2A);
    Ref<TVerrouillageEssai> ouvert = Verrou();
    Ref<TVerrouillageEssai> ferme = Verrou();
    ferme->VerrouillerTout();
    const auto bouton = [this](int32_t X) {
        auto* b = Creer<TKtFlatBoutonImage>(fiche_);
        b->SetParent(fiche_);
        b->SetBounds(X, 20, 32, 32);
        return b;
    };
    TKtFlatBoutonImage* b1 = bouton(20);
    TKtFlatBoutonImage* b2 = bouton(70);
    ouvert->AttacherBouton(b1);
    ferme->AttacherBouton(b2);

    EXPECT_TRUE(b1->EstEnfonce());
    EXPECT_FALSE(b2->EstEnfonce());
    EXPECT_EQ(1, b1->GroupIndex());
    EXPECT_TRUE(b1->AllowAllUp());
    EXPECT_FALSE(b1->DrawButtonFace());
    EXPECT_FALSE(b1->TabStop());
    EXPECT_TRUE(b1->ShowHint());
    EXPECT_TRUE(b1->CouleurGlypheSurFace);
    EXPECT_EQ(C_icon_lock, b1->InfoChar().FCodeChar);
    EXPECT_EQ(C_icon_unlock, b1->InfoCharEnfonce().FCodeChar);
    EXPECT_EQ(u"Verrouiller l'accès à l'application.\r\nClic droit pour paramétrer le délais de "
              u"verrouillage automatique.",
              b1->HintEnfonce);
    EXPECT_EQ(u"Déverrouiller l'accès à l'application.\r\nClic droit pour paramétrer le délais "
              u"de verrouillage automatique.",
              b1->HintRelache);
    essais::CapturerEcran("boutons");

    std::vector<QMenu*> menus;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AMenu) {
        menus.push_back(AMenu);
        essais::CapturerEcran("menu");
        EndMenu();
    });
    Souris(b2->Widget(), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    Souris(b2->Widget(), QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(nullptr, ferme->MenuDelais());
    Souris(b1->Widget(), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    Souris(b1->Widget(), QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    plateforme::DefinirSurMenuAffiche({});
    ASSERT_EQ(1u, menus.size());
    ASSERT_NE(nullptr, ouvert->MenuDelais());
    EXPECT_EQ(fiche_->ClientToScreen(TPoint{20, b1->Top() + b1->Height()}),
              ouvert->MenuDelais()->PopupPoint());
    EXPECT_EQ(6, ouvert->MenuDelais()->Items()->Count());

    ouvert->VerrouillerTout();
    ouvert->ActualiserBouton(b1);
    EXPECT_FALSE(b1->EstEnfonce());
    if (police) RemoveFontMemResourceEx(police);
}

} // namespace
