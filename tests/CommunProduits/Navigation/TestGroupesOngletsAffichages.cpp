// The navigation tree: identifiers unique without regard to case, which elements are shown,
// the counters through the sub-collections, the temporary reactivation going up, the
// selection along the whole path with its veto, the dictionaries handed down, the next
// element shown, the colours per level and a display's menu picture.

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Nom(const TObjetAffichage* AObjet) {
    std::string s;
    for (char16_t c : AObjet->Identifiant())
        s += char(c);
    return s;
}

// Two work groups; "g1" holds the tabs "t1" (with the displays "a1", "a2") and "t2".
struct Arbre {
    Arbre() {
        g1 = Creer<TGroupeDeTravail>(&groupes, u"g1");
        g2 = Creer<TGroupeDeTravail>(&groupes, u"g2");
        t1 = Creer<TOnglet>(g1->Onglets(), u"t1");
        t2 = Creer<TOnglet>(g1->Onglets(), u"t2");
        t1->SetSousCollection(std::make_unique<TCollectionAffichage>(t1));
        a1 = Creer<TAffichage>(t1->SousCollection(), u"a1");
        a2 = Creer<TAffichage>(t1->SousCollection(), u"a2");
    }
    TGroupesDeTravail groupes{nullptr};
    TGroupeDeTravail *g1, *g2;
    TOnglet *t1, *t2;
    TAffichage *a1, *a2;
};

TEST(NavigationModele, IdentifiantsUniquesEtRecherche) {
    Arbre a;
    auto* doublon = Creer<TOnglet>(nullptr, u"T1");
    EXPECT_EQ(-1, a.g1->Onglets()->Ajouter(doublon));
    EXPECT_EQ(2, a.g1->Onglets()->Nombre());
    doublon->Liberer();
    EXPECT_EQ(a.t2, a.g1->Onglets()->GetItemFromID(u"T2"));
    EXPECT_EQ(nullptr, a.g1->Onglets()->GetItemFromID(u"t3"));
    EXPECT_EQ(nullptr, a.groupes.GetItemFromIndex(2));
    EXPECT_EQ(1, a.t2->Position());
    EXPECT_EQ(a.g1, a.t1->Proprietaire());
    EXPECT_EQ(a.g1, a.a2->GroupeDeTravail());
    EXPECT_EQ(nullptr, a.g1->Proprietaire());
}

TEST(NavigationModele, EstVisibleChecked) {
    struct Cas {
        const char* Nom;
        bool Droit, Coche, Reactive;
        uint8_t Etat;
        TypeTreeMode Mode;
        bool Attendu;
    };
    const Cas cas[] = {
        {"checked", true, true, false, 0, tmApplySettings, true},
        {"unchecked", true, false, false, 0, tmApplySettings, false},
        {"reactivated", true, false, true, 0, tmApplySettings, true},
        {"check state 2", true, false, false, 2, tmApplySettings, true},
        {"check state 3", true, false, false, 3, tmApplySettings, false},
        {"show all", true, false, false, 0, tmShowAll, true},
        {"customising", true, false, false, 0, tmChangeSettings, true},
        {"no right", false, true, true, 1, tmShowAll, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto* o = Creer<TObjetAffichage>(nullptr, u"x");
        o->SetVisibleDroitAcces(c.Droit);
        o->SetChecked(c.Coche);
        o->SetReactiveTemporairement(c.Reactive);
        o->SetEtatCoche(c.Etat);
        o->SetModeArbre(c.Mode);
        EXPECT_EQ(c.Attendu, o->EstVisibleChecked());
        o->Liberer();
    }
}

TEST(NavigationModele, CompteursATraversLesSousCollections) {
    Arbre a;
    // Leaves: a1, a2 (under t1), t2 and g2 (no tab of its own: its empty collection counts 0).
    a.groupes.UpdateCounters();
    EXPECT_EQ(3, a.groupes.AccessCount());
    EXPECT_EQ(3, a.groupes.CheckedCnt());
    a.a2->SetChecked(false);
    a.t2->SetCompteurActif(false); // never counted, even checked
    a.groupes.UpdateCounters();
    EXPECT_EQ(2, a.groupes.AccessCount());
    EXPECT_EQ(1, a.groupes.CheckedCnt());
    a.t1->SetVisibleDroitAcces(false);
    a.groupes.UpdateCounters();
    EXPECT_EQ(0, a.groupes.AccessCount());
    EXPECT_TRUE(a.groupes.ADesElementsVisiblesChecked());
}

TEST(NavigationModele, ReactivationTemporaireRemonte) {
    Arbre a;
    a.a1->SetReactiveTemporairement(true);
    for (const TObjetAffichage* o :
         {(TObjetAffichage*)a.a1, (TObjetAffichage*)a.t1, (TObjetAffichage*)a.g1}) {
        EXPECT_TRUE(o->ReactiveTemporairement()) << Nom(o);
        EXPECT_TRUE(o->MessageReactivationEnAttente()) << Nom(o);
    }
    // Set again: no new note.
    a.a1->SetReactiveTemporairement(true);
    EXPECT_FALSE(a.t1->MessageReactivationEnAttente());
    a.a1->SetChecked(true);
    EXPECT_FALSE(a.g1->ReactiveTemporairement());
}

TEST(NavigationModele, SelectionnerSuitLeCheminEtSonVeto) {
    Arbre a;
    a.groupes.SetObjetAffichageCourant(a.g2);
    a.t1->SousCollection()->SetObjetAffichageCourant(a.a2);
    std::vector<std::string> journal;
    for (TObjetAffichage* o : {(TObjetAffichage*)a.g1, (TObjetAffichage*)a.g2,
                               (TObjetAffichage*)a.t1, (TObjetAffichage*)a.a2}) {
        o->SurAvantChangement = [&](TObjetAffichage* AObjet, bool, bool&) {
            journal.push_back("avant " + Nom(AObjet));
        };
        o->SurApresChangement = [&](TObjetAffichage* AObjet, bool AParametre, bool AEstDemande) {
            journal.push_back("apres " + Nom(AObjet) + (AEstDemande ? " demande" : "") +
                              (AParametre ? " p" : ""));
        };
        o->SurQuitter = [&](TObjetAffichage* AObjet, bool) {
            journal.push_back("quitter " + Nom(AObjet));
        };
    }
    EXPECT_TRUE(a.t1->Selectionner(true, true));
    const std::vector<std::string> attendu = {"avant g1",   "avant t1",   "avant a2",
                                              "quitter g2", "apres g1 p", "apres t1 demande p",
                                              "quitter a2", "apres a2 p"};
    EXPECT_EQ(attendu, journal);
    EXPECT_EQ(a.g1, a.groupes.GroupeDeTravailCourant());
    EXPECT_EQ(a.t1, a.g1->Onglets()->OngletCourant());

    // A refusal by the topmost ancestor changes nothing anywhere.
    a.groupes.SetObjetAffichageCourant(a.g2);
    a.g1->Onglets()->SetObjetAffichageCourant(a.t1);
    a.g1->SurAvantChangement = [](TObjetAffichage*, bool, bool& AAccepter) { AAccepter = false; };
    journal.clear();
    EXPECT_FALSE(a.t2->Selectionner(true, false));
    EXPECT_EQ(a.g2, a.groupes.ObjetAffichageCourant());
    EXPECT_EQ(a.t1, a.g1->Onglets()->ObjetAffichageCourant());
    EXPECT_TRUE(journal.empty());
    // Without ancestors the group is not asked.
    EXPECT_TRUE(a.t2->Selectionner(false, false));
    EXPECT_TRUE(a.t2->EstCourant());
    EXPECT_EQ(a.g2, a.groupes.ObjetAffichageCourant());
}

TEST(NavigationModele, CouleursDesOngletsSelonLeurGroupe) {
    Arbre a;
    TJeuxCouleurs jeu;
    jeu.CouleurClaire = 0x112233;
    jeu.CouleurFoncee = 0x445566;
    a.g1->SetJeuxCouleurs(jeu);
    EXPECT_EQ(TColor(0x445566), a.t1->CouleurSelection());
    EXPECT_EQ(TColor(0x445566), a.a1->CouleurFoncee1());
    auto* seul = Creer<TOnglet>(nullptr, u"seul");
    EXPECT_EQ(TColor(0x00E47501), seul->CouleurSelection());
    EXPECT_EQ(TColor(0x00E47501), seul->CouleurClaire2());
    seul->Liberer();
}

} // namespace

namespace {

// The handlers of a flat collection of tabs answer from a table the test fills.
struct OngletsPilotes {
    explicit OngletsPilotes(int ANombre) {
        for (int i = 0; i < ANombre; ++i) {
            auto* o = Creer<TOnglet>(&onglets, plateforme::DeUtf8("o" + std::to_string(i)));
            etats.push_back({true, true});
            o->SurMiseAJour = [this, i](TObjetAffichage*, TObject* AContexte,
                                        TypeEtatMiseAJourAffichage& AEtat) {
                contextes.push_back(AContexte);
                AEtat = etats[i];
            };
        }
    }
    TObjetAffichage* O(int i) const { return onglets.GetItemFromIndex(i); }
    TypeChangementsUpdateCollectionAffichage Update() {
        TypeChangementsUpdateCollectionAffichage c = 0xFF;
        onglets.Update(nullptr, c);
        return c;
    }
    TOnglets onglets{nullptr};
    std::vector<TypeEtatMiseAJourAffichage> etats;
    std::vector<TObject*> contextes;
};

} // namespace

// The handlers decide what is shown and enabled; a change of it is a structure change and
// recounts; nothing changed answers nothing; a caption alone is a caption change.
TEST(NavigationModele, UpdateAppliqueLesEtatsDesGestionnaires) {
    OngletsPilotes p(3);
    EXPECT_EQ(0, p.Update());
    EXPECT_EQ(3u, p.contextes.size());

    p.etats[1] = {true, false};
    p.etats[2] = {false, true};
    EXPECT_EQ(CUCA_Structure, p.Update());
    EXPECT_TRUE(p.O(1)->VisibleDroitAcces());
    EXPECT_FALSE(p.O(1)->Accessible());
    EXPECT_FALSE(p.O(2)->VisibleDroitAcces());
    EXPECT_EQ(2, p.onglets.AccessCount());
    EXPECT_EQ(0, p.Update());

    p.O(0)->SurMiseAJour = [](TObjetAffichage* AObjet, TObject*, TypeEtatMiseAJourAffichage&) {
        AObjet->SetLibelle(u"autre");
    };
    EXPECT_EQ(CUCA_Libelles, p.Update());

    // An element without handler keeps its values.
    p.O(1)->SurMiseAJour = nullptr;
    p.O(1)->SetVisible(true);
    EXPECT_EQ(0, p.Update());
    EXPECT_TRUE(p.O(1)->Accessible());
}

// The current element that is no longer enabled gives way to the next one shown; with none,
// it stays.
TEST(NavigationModele, UpdateDeplaceLeCourantQuiNEstPlusAccessible) {
    OngletsPilotes p(3);
    p.onglets.SetObjetAffichageCourant(p.O(1));
    p.etats[1] = {true, false};
    p.etats[0] = {false, true};
    EXPECT_EQ(CUCA_Structure, p.Update());
    EXPECT_EQ(p.O(2), p.onglets.ObjetAffichageCourant());

    p.etats[2] = {true, false};
    EXPECT_EQ(CUCA_Structure, p.Update());
    EXPECT_EQ(p.O(2), p.onglets.ObjetAffichageCourant());
}

// With the debug option that shows every display, each element with a handler is shown,
// enabled and checked, and every update says so.
TEST(NavigationModele, UpdateAvecAffichagesToujoursVisibles) {
    OngletsPilotes p(2);
    p.etats[0] = {false, false};
    p.O(0)->SetChecked(false);
    OptionsLibrairiesCourantes.AffichagesToujoursVisibles = true;
    const TypeChangementsUpdateCollectionAffichage c1 = p.Update();
    const TypeChangementsUpdateCollectionAffichage c2 = p.Update();
    OptionsLibrairiesCourantes.AffichagesToujoursVisibles = false;
    EXPECT_EQ(CUCA_Structure, c1);
    EXPECT_EQ(CUCA_Structure, c2);
    EXPECT_TRUE(p.O(0)->VisibleDroitAcces());
    EXPECT_TRUE(p.O(0)->Accessible());
    EXPECT_TRUE(p.O(0)->Checked());
}

// A sub-collection is updated only under an element shown and enabled, and the element is
// shown by access right only when one of its sub-elements is.
TEST(NavigationModele, UpdateDescendDansLesSousCollections) {
    Arbre a;
    TypeEtatMiseAJourAffichage etatA1{true, true}, etatA2{true, true};
    int appels = 0;
    a.a1->SurMiseAJour = [&](TObjetAffichage*, TObject*, TypeEtatMiseAJourAffichage& AEtat) {
        ++appels;
        AEtat = etatA1;
    };
    a.a2->SurMiseAJour = [&](TObjetAffichage*, TObject*, TypeEtatMiseAJourAffichage& AEtat) {
        ++appels;
        AEtat = etatA2;
    };
    TypeEtatMiseAJourAffichage etatT1{true, true};
    a.t1->SurMiseAJour = [&](TObjetAffichage*, TObject*, TypeEtatMiseAJourAffichage& AEtat) {
        AEtat = etatT1;
    };
    TOnglets& onglets = *a.g1->Onglets();
    TypeChangementsUpdateCollectionAffichage c = 0;
    etatA1.VisibleDroitAcces = etatA2.VisibleDroitAcces = false;
    onglets.Update(nullptr, c);
    EXPECT_EQ(CUCA_Structure, c);
    EXPECT_EQ(2, appels);
    EXPECT_FALSE(a.t1->VisibleDroitAcces());

    // Hidden by its own handler, the tab's displays are not asked.
    etatT1 = {true, false};
    onglets.Update(nullptr, c);
    EXPECT_EQ(2, appels);
    EXPECT_FALSE(a.t1->Accessible());
}

namespace {

// Its destruction is noted, to tell which dictionary frees its objects.
class TObjetNote : public TObject {
    KT_CLASSE(TObjetNote, TObject)
public:
    explicit TObjetNote(bool& ALibere) : FLibere(ALibere) {}
    ~TObjetNote() override { FLibere = true; }

private:
    bool& FLibere;
};
KT_DEFINIR_CLASSE(TObjetNote, TObject)

} // namespace

// Every element of the tree reaches the dictionaries of its root; given dictionaries are
// handed down, also to elements added later, and are never freed by the collections, while
// a collection's own ones go with it.
TEST(NavigationModele, DictionnairesDonnesATouteLArborescence) {
    bool libereParLaCollection = false;
    auto* objets = Creer<TDictionnaireObjetParClasse>(false);
    auto* extensions = Creer<TDictionnaireExtensions>();
    {
        Arbre a;
        EXPECT_TRUE(a.groupes.ProprietaireDictionnaires());
        TDictionnaireObjetParClasse* propres = a.groupes.DictionnaireObjets();
        ASSERT_TRUE(propres);
        for (const TObjetAffichage* o :
             {(TObjetAffichage*)a.g2, (TObjetAffichage*)a.t2, (TObjetAffichage*)a.a1}) {
            EXPECT_EQ(propres, o->DictionnaireObjets()) << Nom(o);
            EXPECT_EQ(a.groupes.Extensions(), o->Extensions()) << Nom(o);
        }
        // Each element has its own list of strings for the tree's owner.
        ASSERT_TRUE(a.a1->Chaines());
        EXPECT_NE(a.a1->Chaines(), a.a2->Chaines());

        propres->EnregistrerObjet(TObjetNote::ClassInfo(), Creer<TObjetNote>(libereParLaCollection),
                                  true);
        a.groupes.AffecterDictionnaires(objets, extensions);
        EXPECT_TRUE(libereParLaCollection) << "its own ones are freed first";
        EXPECT_FALSE(a.groupes.ProprietaireDictionnaires());
        EXPECT_EQ(objets, a.a2->DictionnaireObjets());
        EXPECT_EQ(extensions, a.t1->SousCollection()->Extensions());
        auto* t3 = Creer<TOnglet>(a.g1->Onglets(), u"t3");
        t3->SetSousCollection(std::make_unique<TCollectionAffichage>(t3));
        EXPECT_EQ(objets, Creer<TAffichage>(t3->SousCollection(), u"a3")->DictionnaireObjets());
    }
    // Still there: the sanitizer would see a second release.
    bool libere = false;
    objets->EnregistrerObjet(TObjetNote::ClassInfo(), Creer<TObjetNote>(libere), true);
    objets->Free();
    EXPECT_TRUE(libere);
    extensions->Free();
}

// The next element shown: the siblings first, and without the same-level flag the owner's
// next one when no sibling is shown or the owner is not shown up to the root.
TEST(NavigationModele, ElementVisibleSuivantEtVisibiliteJusquALaRacine) {
    struct Cas {
        const char* Nom;
        std::function<void(Arbre&)> Preparer;
        bool MemeNiveau;
        const char* Attendu; // from a1; "" for none
    };
    const Cas cas[] = {
        {"sibling", [](Arbre&) {}, true, "a2"},
        {"sibling unchecked, same level", [](Arbre& a) { a.a2->SetChecked(false); }, true, ""},
        {"sibling disabled", [](Arbre& a) { a.a2->SetVisible(false); }, true, ""},
        {"sibling unchecked: the tab's next", [](Arbre& a) { a.a2->SetChecked(false); }, false,
         "t2"},
        {"owner disabled: the tab's next", [](Arbre& a) { a.t1->SetVisible(false); }, false, "t2"},
        {"up to the next group",
         [](Arbre& a) {
             a.a2->SetChecked(false);
             a.t2->SetVisibleDroitAcces(false);
         },
         false, "g2"},
        {"none anywhere",
         [](Arbre& a) {
             a.a2->SetChecked(false);
             a.t2->SetChecked(false);
             a.g2->SetVisible(false);
         },
         false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Arbre a;
        c.Preparer(a);
        const TObjetAffichage* suivant = a.a1->ElementVisibleSuivant(c.MemeNiveau);
        EXPECT_EQ(std::string(c.Attendu), suivant ? Nom(suivant) : std::string());
    }

    // Up to the root: an unchecked group still passes by access right.
    Arbre a;
    a.g1->SetChecked(false);
    EXPECT_TRUE(a.a1->EstVisibleJusquALaRacine(true));
    EXPECT_FALSE(a.a1->EstVisibleJusquALaRacine(false));
    a.g1->SetVisible(false);
    EXPECT_FALSE(a.a1->EstVisibleJusquALaRacine(true));
}

// Each text a handler changes is a caption change; a caption change alone recounts nothing,
// a change of what is shown does.
TEST(NavigationModele, UpdateLibellesSansRecompte) {
    struct Cas {
        const char* Nom;
        void (*Changer)(TObjetAffichage*);
        bool Cacher;
        TypeChangementsUpdateCollectionAffichage Attendu;
    };
    const Cas cas[] = {
        {"caption", [](TObjetAffichage* o) { o->SetLibelle(u"L"); }, false, CUCA_Libelles},
        {"short caption", [](TObjetAffichage* o) { o->SetLibelleSecondaire(u"S"); }, false,
         CUCA_Libelles},
        {"hint", [](TObjetAffichage* o) { o->SetConseil(u"C"); }, false, CUCA_Libelles},
        {"same caption", [](TObjetAffichage* o) { o->SetLibelle(o->Libelle()); }, false, 0},
        {"hint and hidden", [](TObjetAffichage* o) { o->SetConseil(u"C"); }, true,
         CUCA_Structure | CUCA_Libelles},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        OngletsPilotes p(2);
        p.onglets.UpdateCounters();
        ASSERT_EQ(2, p.onglets.AccessCount());
        // Not counted any more, but only a recount tells.
        p.O(1)->SetCompteurActif(false);
        if (c.Cacher) p.etats[0] = {false, true};
        p.O(0)->SurMiseAJour = [&p, &c](TObjetAffichage* AObjet, TObject*,
                                        TypeEtatMiseAJourAffichage& AEtat) {
            c.Changer(AObjet);
            AEtat = p.etats[0];
        };
        EXPECT_EQ(c.Attendu, p.Update());
        EXPECT_EQ(c.Cacher ? 0 : 2, p.onglets.AccessCount());
    }
}

// The option forces only the elements that have a handler.
TEST(NavigationModele, AffichagesToujoursVisiblesSansGestionnaire) {
    OngletsPilotes p(1);
    auto* sans = Creer<TOnglet>(&p.onglets, u"sans");
    sans->SetVisible(false);
    sans->SetChecked(false);
    p.O(0)->SurMiseAJour = nullptr;
    OptionsLibrairiesCourantes.AffichagesToujoursVisibles = true;
    const TypeChangementsUpdateCollectionAffichage c = p.Update();
    OptionsLibrairiesCourantes.AffichagesToujoursVisibles = false;
    EXPECT_EQ(0, c);
    EXPECT_FALSE(sans->Visible());
    EXPECT_FALSE(sans->Checked());
}

// A refusal by the deepest element of the path, after its ancestors were asked: nothing
// left, nothing current changed at any level.
TEST(NavigationModele, RefusEnBasDuCheminNeChangeRien) {
    Arbre a;
    a.groupes.SetGroupeDeTravailCourant(a.g2);
    a.g1->Onglets()->SetOngletCourant(a.t2);
    a.t1->SousCollection()->SetObjetAffichageCourant(a.a2);
    std::vector<std::string> journal;
    for (TObjetAffichage* o :
         {(TObjetAffichage*)a.g1, (TObjetAffichage*)a.g2, (TObjetAffichage*)a.t1,
          (TObjetAffichage*)a.t2, (TObjetAffichage*)a.a2}) {
        o->SurAvantChangement = [&](TObjetAffichage* AObjet, bool, bool& AAccepter) {
            journal.push_back("avant " + Nom(AObjet));
            AAccepter = AObjet != a.a2;
        };
        o->SurQuitter = [&](TObjetAffichage* AObjet, bool) {
            journal.push_back("quitter " + Nom(AObjet));
        };
        o->SurApresChangement = [&](TObjetAffichage* AObjet, bool, bool) {
            journal.push_back("apres " + Nom(AObjet));
        };
    }
    EXPECT_FALSE(a.t1->Selectionner(true, true));
    EXPECT_EQ((std::vector<std::string>{"avant g1", "avant t1", "avant a2"}), journal);
    EXPECT_EQ(a.g2, a.groupes.GroupeDeTravailCourant());
    EXPECT_EQ(a.t2, a.g1->Onglets()->OngletCourant());
    EXPECT_EQ(a.a2, a.t1->SousCollection()->ObjetAffichageCourant());
}

// The colours of each level: a work group's set, the tabs and displays under it, and the
// base values without a group.
TEST(NavigationModele, TableDesCouleursParClasse) {
    Arbre a;
    TJeuxCouleurs jeu;
    jeu.CouleurClaire = 0x112233;
    jeu.CouleurFoncee = 0x445566;
    a.g1->SetJeuxCouleurs(jeu);
    auto* base = Creer<TObjetAffichage>(nullptr, u"base");
    auto* ongletSeul = Creer<TOnglet>(nullptr, u"seul");
    auto* affichageSeul = Creer<TAffichage>(nullptr, u"seul");
    struct Cas {
        const char* Nom;
        const TObjetAffichage* Objet;
        TColor Foncee1, Claire1, Foncee2, Claire2;
    };
    const Cas cas[] = {
        {"base", base, 0x0000FF, clBtnFace, 0xE47501, 0x000000},
        {"group", a.g1, 0x445566, 0x112233, 0x445566, 0x112233},
        {"tab in a group", a.t1, 0x445566, 0x112233, 0x445566, 0x112233},
        {"tab alone", ongletSeul, 0, clBtnFace, 0xE47501, 0xE47501},
        {"display in a group", a.a1, 0x445566, clBtnFace, 0xE47501, 0x000000},
        {"display alone", affichageSeul, 0, clBtnFace, 0xE47501, 0x000000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(c.Foncee1, c.Objet->CouleurFoncee1());
        EXPECT_EQ(c.Claire1, c.Objet->CouleurClaire1());
        EXPECT_EQ(c.Foncee2, c.Objet->CouleurFoncee2());
        EXPECT_EQ(c.Claire2, c.Objet->CouleurClaire2());
    }
    base->Liberer();
    ongletSeul->Liberer();
    affichageSeul->Liberer();
}

// The font height of the work groups sets the toolkit's size level that gives it.
TEST(NavigationModele, HauteurPoliceDonneLeNiveauDeTaille) {
    TGroupesDeTravail groupes(nullptr);
    const int32_t taille2 = KtJeuxCouleurs::TaillePolice(2, KtJeuxCouleurs::fontDefault);
    groupes.SetHauteurPolice(taille2);
    EXPECT_EQ(taille2, groupes.HauteurPolice());
    EXPECT_EQ(2, KtJeuxCouleurs::GetNiveauTaillePolice());
    groupes.SetHauteurPolice(99); // no level gives it
    EXPECT_EQ(0, KtJeuxCouleurs::GetNiveauTaillePolice());
}

// A display's menu picture: the first of its resource's six states on a square of the menu
// picture height, made once; a glyph instead without picture; nothing without either or
// when the resource is missing.
TEST(NavigationModele, ImageDUnAffichage) {
    plateforme::CreerApplicationQt();
    QImage bande(6 * 20, 20, QImage::Format_ARGB32);
    bande.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            bande.setPixel(x, y, qRgb(255, 0, 0));
    essais::EnregistrerRessourceGardee(u"AFFICHAGE6ETATS", essais::OctetsImage(bande));
    const int32_t cote = KtControlsUtils::HauteurCocheMenu();

    Arbre a;
    a.a1->SetNomImage(u"AFFICHAGE6ETATS");
    TBitmap* image = a.a1->Image();
    ASSERT_TRUE(image);
    EXPECT_EQ(cote, image->Width());
    EXPECT_EQ(cote, image->Height());
    EXPECT_EQ(TColor(0x0000FF),
              TColor(ColorToRGB(image->Canvas()->Pixel(cote / 2, cote / 2)) & 0xFFFFFF))
        << "state 0, red";
    EXPECT_EQ(image, a.a1->Image()) << "made once";

    TypeInfoChar glyphe;
    glyphe.CreateBasic(0xF015, clNone, efsNormal, rGrand);
    a.a2->SetGlyphe(glyphe);
    ASSERT_TRUE(a.a2->Image());
    EXPECT_EQ(cote, a.a2->Image()->Width());

    auto* sans = Creer<TAffichage>(a.t1->SousCollection(), u"sans");
    EXPECT_EQ(nullptr, sans->Image());
    auto* absente = Creer<TAffichage>(a.t1->SousCollection(), u"absente");
    absente->SetNomImage(u"PASDERESSOURCE");
    EXPECT_EQ(nullptr, absente->Image());
}
