// The navigation tree: identifiers unique without regard to case, which elements are shown,
// the counters through the sub-collections, the temporary reactivation going up, and the
// selection along the whole path with its veto.

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"

#include <gtest/gtest.h>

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
