#pragma once
// Shares the free width of a list between chosen columns, in proportion to a coefficient
// per column, each optionally capped. A screen declares the widenings once after creating
// its columns and calls Elargir from its resize handler with the difference between the
// list's width and the width its columns need.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"

#include <cstdint>
#include <vector>

class TKorvaListe;

// What the sharing reads and writes of a grid's columns, by name.
class IColonnesElargissables {
public:
    virtual bool EstColonneAffichee(const String& ANom) = 0;
    virtual int32_t GetLargeurColonneParNom(const String& ANom) = 0;
    virtual void SetLargeurColonneParNom(const String& ANom, int32_t ALargeur) = 0;

protected:
    ~IColonnesElargissables() = default;
};

class TTableElargissementsColonnes : public TObject {
    KT_CLASSE(TTableElargissementsColonnes, TObject)
public:
    struct TypeElargissementColonne {
        String Nom;
        int32_t Coeff = 0;
        // The largest share in one call; 0 for no cap.
        int32_t Maximum = 0;
        // Maximum / Coeff, +infinity without a cap: the columns capped soonest come first.
        double Priorite = 0;
    };

    TTableElargissementsColonnes();

    void Clear();
    // A coefficient of 0 adds nothing; a second entry for the same column counts too.
    void DefinirElargissement(const String& ANomColonne, int32_t ACoefficient, int32_t AMaximum);
    // The width actually given out (0 when nothing was distributed). A negative space
    // narrows the columns by the same rule.
    int32_t Elargir(TKorvaListe* AListe, int32_t AEspaceDisponible);
    int32_t Elargir(IColonnesElargissables& AColonnes, int32_t AEspaceDisponible);

    int32_t Count() const { return FCount; }
    // In the table's current order (sorted by priority once a cap took part).
    const TypeElargissementColonne& Element(int32_t AIndex) const {
        return FColonnes.at(size_t(AIndex));
    }

private:
    int32_t FCount = 0;
    // Used from 0 to FCount - 1; grown by 5 entries at a time.
    std::vector<TypeElargissementColonne> FColonnes;
};
