#pragma once
// The boxes the message facade is asked to show, noted for the tests and answered with a set
// reply; TEcouteBoites pushes a recorder on the facade's stack for its lifetime.

#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <functional>
#include <vector>

namespace essais {

struct TBoiteNotee {
    String Texte;
    String Titre;
    TypeMessageSimple Genre = 0;
    TypeBoutonsMessageSimple Boutons = 0;
    bool Modal = false;
    // -1 for a box without delay.
    int32_t Delai = -1;
    TypeOptionsMessageSimple Options = 0;
};

// Reached only through the interface it is handed as: no class description of its own.
class TBoitesNotees : public TObjetInterfacable, public virtual IGestionMessageSimple {
public:
    TBoitesNotees() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons, TControl*,
                            bool, bool AModal, TypeMiseEnAttenteMessage,
                            TypeOptionsMessageSimple AOptions) override {
        Boites.push_back({ATexte, ATitre, AGenre, ABoutons, AModal, -1, AOptions});
        if (QuandMontree) QuandMontree();
        return Reponse;
    }
    // Noted only when asked: most callers expect a box with delay to go unseen.
    int32_t AfficherMessageAvecDelai(const String& ATexte, const String& ATitre, int32_t ADelai,
                                     TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                                     bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple AOptions) override {
        if (!NoterAvecDelai) return 0;
        Boites.push_back({ATexte, ATitre, AGenre, ABoutons, false, ADelai, AOptions});
        return Reponse;
    }
    int32_t GetModeGestion() override { return 1; }

    std::vector<String> Textes() const {
        std::vector<String> t;
        for (const TBoiteNotee& b : Boites)
            t.push_back(b.Texte);
        return t;
    }
    std::vector<String> Titres() const {
        std::vector<String> t;
        for (const TBoiteNotee& b : Boites)
            t.push_back(b.Titre);
        return t;
    }

    std::vector<TBoiteNotee> Boites;
    std::function<void()> QuandMontree;
    // The answer of every box (1 OK; 6 Yes, 7 No).
    int32_t Reponse = 1;
    bool NoterAvecDelai = false;
};

// Pushed on the facade's stack while it lives: notes every box.
class TEcouteBoites {
public:
    explicit TEcouteBoites(bool ANoterAvecDelai = false) : Notees(Creer<TBoitesNotees>()) {
        Notees->NoterAvecDelai = ANoterAvecDelai;
        FPile = TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>();
        FPile->Empiler(Notees.Get());
    }
    ~TEcouteBoites() { FPile->Depiler(); }
    TEcouteBoites(const TEcouteBoites&) = delete;
    TEcouteBoites& operator=(const TEcouteBoites&) = delete;
    TBoitesNotees* operator->() const { return Notees.Get(); }
    Ref<TBoitesNotees> Notees;

private:
    Ref<IPileGestionMessageSimple> FPile;
};

} // namespace essais
