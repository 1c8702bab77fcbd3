// The skin service: the style it applies, the fall-back when a style cannot be loaded, its
// colour-set lists and kinds, and the window colour-set change through the multicast invoker.

#include "CommunProduits/Affichage/base/ImplGestionSkin.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleursContrastes.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/base/KtSkinnable.h"
#include "communication/InvocateurMultiple.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/system/JournalEvenements.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace KtJeuxCouleurs;

// The smallest control that can take a skin: the delegate base forwards the skin interface to the
// object returned by SkinObject, which the control owns.
class TControleSkinnable : public TWinControl, public TSkinnableDelegue {
    KT_CLASSE(TControleSkinnable, TWinControl)
public:
    // The skin object receives the control itself, so it is built after the TWinControl base and
    // destroyed before it.
    TControleSkinnable()
        : TWinControl(nullptr), FSkin(std::make_unique<TKtCustomSkinnable>(this)) {}

protected:
    TKtCustomSkinnable* SkinObject() const override { return FSkin.get(); }

private:
    std::unique_ptr<TKtCustomSkinnable> FSkin;
};
// Declares ISkinnable for the class; AppliquerSkin on a control without that interface ends in
// EIntfCastError.
KT_DEFINIR_CLASSE(TControleSkinnable, TWinControl, ISkinnable)

// Options, styles and the built-in resources put back after each test; the event journal in
// the test file.
struct GestionSkin : ::testing::Test {
    void SetUp() override {
        plateforme::CreerApplicationQt();
        setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
        // The active style belongs to the whole process, so one left over from an earlier test
        // would pass for the work of the service.
        plateforme::ReinitialiserStyles();
    }
    void TearDown() override {
        OptionsLibrairiesCourantes.GestionThemesVCL = FOptions;
        plateforme::ReinitialiserStyles();
        // The fall-back test removes one style resource and replaces another; this registers the
        // built-in ones again for whatever test comes next.
        ImplGestionSkin::EnregistrerStylesIntegres();
        unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");
    }
    // Creating the service is what applies the style, so Options has to be called first. Without a
    // manager the service has no invoker to subscribe to.
    static Ref<IGestionSkin> Service(TGestionnaireInvocateursMultiples* AGestionnaire = nullptr) {
        return Ref<IGestionSkin>(::Creer<TGestionSkin>(AGestionnaire));
    }
    // Writes straight into the process-wide options, which TearDown puts back. An empty file name
    // means that the style is taken from a resource and not from a file.
    static void Options(bool AActif, bool ASombre, const std::string& AFichier = "") {
        auto& o = OptionsLibrairiesCourantes.GestionThemesVCL;
        o.themeactif = AActif;
        o.ModeSombre = ASombre;
        o.chargementdepuisfichier = !AFichier.empty();
        o.fichier = plateforme::DeUtf8(AFichier);
    }
    static std::string Fichier(const std::string& ANom, const std::string& ATexte) {
        const std::string chemin = essais::DossierEssai() + "/" + ANom;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a service reads it.
        std::ofstream(chemin) << ATexte;
        return chemin;
    }
    // A warning of the journal holding both pieces.
    static bool JournalContient(const String& AMorceau, const String& AAutre) {
        // Both pieces must stand in the same entry; finding them in two separate warnings does not
        // count.
        for (const auto& entree : plateforme::LireJournalEvenementsFichier())
            if (entree.Message.find(AMorceau) != String::npos &&
                entree.Message.find(AAutre) != String::npos &&
                entree.Type == plateforme::EVENTLOG_WARNING_TYPE)
                return true;
        return false;
    }

    // Copied when the fixture object is built, before the test body changes the options, and
    // written back by TearDown.
    TypeOptionsLibrairies_GestionThemesVCL FOptions = OptionsLibrairiesCourantes.GestionThemesVCL;
};

TEST_F(GestionSkin, AppliqueLeStyleQueDemandentLesOptions) {
    const std::string fichier = Fichier("style.txt", "Nom=Essai fichier\nBase=sombre\n");
    struct Cas {
        const char* Nom;
        // Actif decides whether a style is applied at all; Sombre chooses between the light and
        // the dark resource, and is ignored for that choice when a file is given.
        bool Actif, Sombre;
        std::string Fichier;
        const char16_t* Style; // null: the system's own look
    };
    const Cas cas[] = {
        {"inactive, even dark", false, true, "", nullptr},
        {"light", true, false, "", u"Clair"},
        {"dark", true, true, "", u"Sombre"},
        {"file, the dark resource unused", true, true, fichier, u"Essai fichier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Without this the style of the previous case would stay active and could hide one that
        // was not applied.
        plateforme::ReinitialiserStyles();
        Options(c.Actif, c.Sombre, c.Fichier);
        Ref<IGestionSkin> service = Service();
        EXPECT_EQ(c.Style != nullptr, TStyleManager::IsCustomStyleActive());
        // The name and the hooks mean something only for a custom style; the inactive case stops
        // at the check above.
        if (c.Style != nullptr) {
            EXPECT_EQ(String(c.Style), TStyleManager::ActiveStyle()->Name());
            // An applied style leaves dialogs to the system but keeps drawing the menus.
            EXPECT_FALSE(TStyleManager::SystemHooks().Contient(shDialogs));
            EXPECT_TRUE(TStyleManager::SystemHooks().Contient(shMenus));
        }
        // Checked for the inactive case too: with Actif false and Sombre true no style is applied,
        // yet the colour sets are the dark ones.
        EXPECT_EQ(c.Sombre, KtJeuxCouleurs::ModeSombre()) << "the theme colours follow the option";
    }
}

TEST_F(GestionSkin, UnStyleIllisibleNEmpechePasLeDemarrageEtLeJournalDitPourquoi) {
    struct Cas {
        const char* Nom;
        bool Sombre;
        std::string Fichier;
        // Damages a resource just before the service is created; null for the cases whose fault
        // lies in the file itself.
        void (*Preparer)();
        String Source; // what the note names
        // The style used in the end still follows the dark option: Sombre when it is set, Clair
        // when it is not.
        const char16_t* Integre;
    };
    const std::string absent = essais::DossierEssai() + "/absent.style";
    const std::string dossier = essais::SousDossierEssai("style-dossier"); // unreadable as a file
    const std::string mal = Fichier("mal.style", "ceci n'est pas un style\n");
    const Cas cas[] = {
        {"missing file", true, absent, nullptr, plateforme::DeUtf8(absent), u"Sombre"},
        {"unreadable file", false, dossier, nullptr, plateforme::DeUtf8(dossier), u"Clair"},
        {"malformed file", false, mal, nullptr, plateforme::DeUtf8(mal), u"Clair"},
        {"missing resource", true, "",
         [] { plateforme::RetirerRessource(u"THEME_KTSOMBRE", u"VCLSTYLE"); }, u"THEME_KTSOMBRE",
         u"Sombre"},
        {"malformed resource", false, "",
         [] { essais::EnregistrerRessourceGardee(u"THEME_KT", "Base=violet\n", u"VCLSTYLE"); },
         u"« THEME_KT »", u"Clair"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        plateforme::ReinitialiserStyles();
        // Repairs what the previous case removed or replaced. It must come before Preparer, or it
        // would undo the damage the case is about.
        ImplGestionSkin::EnregistrerStylesIntegres();
        if (c.Preparer) c.Preparer();
        Options(true, c.Sombre, c.Fichier);
        Ref<IGestionSkin> service;
        // Stops the test on an exception, since the lines below use the service. A style that
        // cannot be loaded must never keep the program from starting.
        ASSERT_NO_THROW(service = Service());
        EXPECT_EQ(String(c.Integre), TStyleManager::ActiveStyle()->Name());
        EXPECT_EQ(u"Bleu", service->NomJeuCouleurs(0)) << "the service is whole";
        // The source ties the warning to its own case. For the malformed resource it includes the
        // quotation marks, because THEME_KT alone would also match an entry about THEME_KTSOMBRE.
        EXPECT_TRUE(JournalContient(c.Source, u"l'apparence intégrée est utilisée"));
    }
}

TEST_F(GestionSkin, ListesDeJeuxTriees) {
    Options(false, false);
    Ref<IGestionSkin> service = Service();
    // The order matters as much as the names: position i here is the index passed to the service,
    // so a new set shifts all those after it.
    const std::vector<String> ordinaires = {
        u"Bleu",      u"Bleu canard", u"Bleu océan", u"Chocolat",  u"Citrouille",
        u"Emeraude",  u"Feuille",     u"Fraise",     u"Framboise", u"Lavande",
        u"Mandarine", u"Mûre",        u"Prune",      u"Taupe"};
    const std::vector<String> contrastes = {KtJeuxCouleursContrastes::RS_Corail.Texte(),
                                            u"Bleu",
                                            u"Bordeaux",
                                            u"Jaune",
                                            u"Turquoise",
                                            u"Vert",
                                            u"Violet"};
    // Pointers to members let a single loop check the ordinary and the contrasted list, which
    // offer the same three methods under different names.
    struct Liste {
        int32_t (IGestionSkin::*Nombre)();
        String (IGestionSkin::*Nom)(int32_t);
        TJeuxCouleurs (IGestionSkin::*Jeu)(int32_t);
        const std::vector<String>* Noms;
        // The set returned for an index just past the end: the neutral one for the ordinary list,
        // the contrasted blue for the other.
        TJeuxCouleurs AuDela;
    };
    const Liste listes[] = {
        {&IGestionSkin::NombreJeuxCouleurs, &IGestionSkin::NomJeuCouleurs,
         &IGestionSkin::GetJeuCouleurs, &ordinaires, JeuCouleursNeutre()},
        {&IGestionSkin::NombreJeuxCouleursContrastes, &IGestionSkin::NomJeuCouleursContrastes,
         &IGestionSkin::GetJeuCouleursContrastes, &contrastes,
         KtJeuxCouleursContrastes::JeuContraste(KtJeuxCouleursContrastes::jcBleu)},
    };
    IGestionSkin& s = *service;
    for (const Liste& l : listes) {
        const auto n = static_cast<int32_t>(l.Noms->size());
        // Stops the test when the counts differ, since the loop would then ask for names and sets
        // at the wrong indexes.
        ASSERT_EQ(n, (s.*l.Nombre)());
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_EQ((*l.Noms)[i], (s.*l.Nom)(i)) << i;
            EXPECT_EQ((*l.Noms)[i], (s.*l.Jeu)(i).Nom) << i;
        }
        // The two ends are treated differently. An index equal to the count, 14 or 7 here, gives
        // an empty name and a default set, while a negative index throws.
        EXPECT_EQ(u"", (s.*l.Nom)(n));
        EXPECT_EQ(l.AuDela, (s.*l.Jeu)(n));
        EXPECT_THROW((s.*l.Nom)(-1), EArgumentOutOfRangeException);
        EXPECT_THROW((s.*l.Jeu)(-1), EArgumentOutOfRangeException);
    }
}

TEST_F(GestionSkin, RechercheParNomSansCasseDansChaqueListe) {
    Options(false, false);
    Ref<IGestionSkin> service = Service();
    TJeuxCouleurs jeu;
    EXPECT_TRUE(service->ChercherJeuCouleurs(u"bleu CANARD", jeu));
    EXPECT_EQ(JeuCouleurs(jcBleuCanard), jeu);
    EXPECT_TRUE(service->ChercherJeuCouleurs(u"Bleu", jeu));
    EXPECT_EQ(JeuCouleurs(jcBleu), jeu) << "the ordinary Bleu, not the contrasted one";
    EXPECT_TRUE(service->ChercherJeuCouleursContrastes(u"bleu", jeu));
    EXPECT_EQ(KtJeuxCouleursContrastes::JeuContraste(KtJeuxCouleursContrastes::jcBleu), jeu);
    // Filled beforehand, so that the empty name checked below proves that a failed search clears
    // the result and does not leave the old one.
    jeu = JeuCouleurs(jcPrune);
    // Bordeaux exists only among the contrasted sets, and Prune only among the ordinary ones;
    // neither search looks in the other list.
    EXPECT_FALSE(service->ChercherJeuCouleurs(u"Bordeaux", jeu));
    EXPECT_EQ(u"", jeu.Nom);
    EXPECT_FALSE(service->ChercherJeuCouleursContrastes(u"Prune", jeu));
}

TEST_F(GestionSkin, GenresEtLeursErreurs) {
    Options(false, false);
    Ref<IGestionSkin> service = Service();
    // Kind 0 starts with Citrouille and kind 1 with the neutral set.
    EXPECT_EQ(JeuCouleurs(jcCitrouille), service->GetJeuCouleursGenre(0));
    EXPECT_EQ(JeuCouleurs(jcCitrouille), service->GetJeuCouleursSkin(0));
    EXPECT_EQ(JeuCouleursNeutre(), service->GetJeuCouleursGenre(1));
    // Each kind has its own skin data object, which is what lets one change colours without the
    // other.
    EXPECT_NE(service->GetSkinData(0), service->GetSkinData(1));
    // The nearest values on either side of the two valid kinds, 0 and 1.
    for (int32_t genre : {-1, 2}) {
        try {
            service->GetSkinData(genre);
            ADD_FAILURE() << genre;
        } catch (const EArgumentOutOfRangeException& e) {
            EXPECT_EQ(u"Argument hors limites", e.Message);
        }
        EXPECT_THROW(service->GetJeuCouleursSkin(genre), EArgumentOutOfRangeException);
        // Must come before the next lookup, which checks that this refused call left no record for
        // the kind.
        EXPECT_THROW(service->SetJeuCouleursGenre(genre, JeuCouleurs(jcPrune)),
                     EArgumentOutOfRangeException);
        try {
            // Here a bad kind is a record that is not found, hence EListError and another message
            // than the range error raised by the methods above.
            service->GetJeuCouleursGenre(genre);
            ADD_FAILURE() << "a refused kind records nothing";
        } catch (const EListError& e) {
            EXPECT_EQ(u"Élément introuvable", e.Message);
        }
    }
    service->SetJeuCouleursGenre(0, JeuCouleurs(jcPrune));
    // Setting the colours of a kind updates its skin data as well as its record.
    EXPECT_EQ(JeuCouleurs(jcPrune), service->GetSkinData(0)->JeuxCouleurs);

    TControleSkinnable controle;
    service->AppliquerSkin(&controle, 0);
    // The control receives the kind's shared skin data object and not a copy, so later colour
    // changes reach it without applying the skin again.
    EXPECT_EQ(service->GetSkinData(0), controle.GetKtSkinData());
    TWinControl simple(nullptr);
    EXPECT_THROW(service->AppliquerSkin(&simple, 1), EIntfCastError);
}

TEST_F(GestionSkin, AnimationDonneeAChaqueSkin) {
    Options(false, false);
    Ref<IGestionSkin> service = Service();
    // Until an animation set is chosen, the service reports an empty one while the skins already
    // hold the neutral set.
    EXPECT_EQ(TJeuxCouleurs(), service->GetJeuCouleursAnimation());
    EXPECT_EQ(JeuCouleursNeutre(), service->GetSkinData(1)->JeuxCouleursAnimation);
    EXPECT_EQ(atComboPapillon, service->GetTypeAnimation());
    service->SetTypeAnimation(atRotate);
    service->SetJeuCouleursAnimation(JeuCouleursIdentite());
    EXPECT_EQ(atRotate, service->GetTypeAnimation());
    EXPECT_EQ(JeuCouleursIdentite(), service->GetJeuCouleursAnimation());
    // One setting of the service is handed on to the skin data of both kinds.
    for (int32_t genre : {0, 1}) {
        EXPECT_EQ(atRotate, service->GetSkinData(genre)->TypeAnimation);
        EXPECT_EQ(JeuCouleursIdentite(), service->GetSkinData(genre)->JeuxCouleursAnimation);
    }
}

// A subscriber of the window colour-set change that counts what it receives.
struct TAbonneCouleurs {
    void Sur(const TJeuxCouleurs& AJeu) { Recus.push_back(AJeu.Nom); }
    // Keeps the names in order of arrival, so a missed call, a doubled one and a wrong set each
    // show up differently.
    std::vector<String> Recus;
};

TEST_F(GestionSkin, UnChangementDeCouleursAtteintChaqueFenetreEtChaqueAbonneUneFois) {
    Options(false, false);
    // Declared before the service and thus destroyed after it, so the service can still
    // unsubscribe when it goes.
    TGestionnaireInvocateursMultiples gestionnaire(geiPoursuivre);
    auto invocateur = gestionnaire.GetInvocateur<TJeuCouleursFenetreChangeEvent>();
    TAbonneCouleurs avant, apres;
    // One subscriber comes before the service and one after it, to show that the service in the
    // middle neither stops the call nor repeats it.
    invocateur->Abonner(TJeuCouleursFenetreChangeEvent::De<&TAbonneCouleurs::Sur>(&avant), false);
    Ref<IGestionSkin> service = Service(&gestionnaire);
    invocateur->Abonner(TJeuCouleursFenetreChangeEvent::De<&TAbonneCouleurs::Sur>(&apres), false);
    // The two test subscribers and the service, which subscribed itself when it was created with
    // the manager.
    ASSERT_EQ(3, invocateur->NbAbonnes());

    // Three open windows of kind 1, one of kind 0.
    TControleSkinnable fenetres[3], configuration;
    for (auto& f : fenetres)
        service->AppliquerSkin(&f, 1);
    service->AppliquerSkin(&configuration, 0);

    // A single call for three open windows: they share the skin data of kind 1, so the service has
    // one object to change.
    invocateur->Invocateur()(JeuCouleurs(jcLavande));
    for (auto& f : fenetres)
        EXPECT_EQ(JeuCouleurs(jcLavande), f.GetKtSkinData()->JeuxCouleurs);
    // The event concerns kind 1 only; the window of kind 0 keeps its starting colours.
    EXPECT_EQ(JeuCouleurs(jcCitrouille), configuration.GetKtSkinData()->JeuxCouleurs);
    // GetJeuCouleursSkin reads the live skin data, while GetJeuCouleursGenre reads the record,
    // which this event leaves alone.
    EXPECT_EQ(JeuCouleurs(jcLavande), service->GetJeuCouleursSkin(1));
    EXPECT_EQ(JeuCouleursNeutre(), service->GetJeuCouleursGenre(1)) << "the kind's record stays";
    // Exactly one entry: a subscriber is called once per change and not once per window.
    EXPECT_EQ(std::vector<String>{JeuCouleurs(jcLavande).Nom}, avant.Recus);
    EXPECT_EQ(std::vector<String>{JeuCouleurs(jcLavande).Nom}, apres.Recus);

    // Gone, the service is no longer a subscriber.
    service = nullptr;
    EXPECT_EQ(2, invocateur->NbAbonnes());
    invocateur->Invocateur()(JeuCouleurs(jcPrune));
    // Lavande, then Prune: the remaining subscribers are still served after the service has left.
    EXPECT_EQ(2u, apres.Recus.size());
}

} // namespace
