#pragma once
// A canned statistics source for the statistics pages' tests: the selected cells a test
// gives (numbers, dates, at their grid positions and levels), the source's column titles
// "Colonne <x>", level captions "Groupe <k>", reference texts "<x>:<y>", and the cells the
// pages ask it to select.

#include "lists/grid/GenStatsObjectListe.h"
#include "lists/grid/InfoColonneGrille.h"

#include <map>
#include <memory>
#include <vector>

namespace essais {

class TSourceStatsEssai : public TGenStatsObjectListe {
    KT_CLASSE(TSourceStatsEssai, TGenStatsObjectListe)
public:
    TSourceStatsEssai() : TGenStatsObjectListe(nullptr) {}

    TAbstractInfoColonne* GetColonne(int32_t AIndex) override {
        auto& c = FColonnes[AIndex];
        if (!c) {
            c = std::make_unique<TInfoColonne>(u"c" + IntToStr(AIndex), 60, String());
            c->TitreLong = u"Colonne " + IntToStr(AIndex);
        }
        return c.get();
    }
    std::array<String, kNombreNiveaux> GetNomsNiveaux() override {
        std::array<String, kNombreNiveaux> noms;
        for (int32_t k = 0; k < kNombreNiveaux; ++k)
            noms[size_t(k)] = u"Groupe " + IntToStr(k + 1);
        return noms;
    }
    String TexteReferenceCellule(const TPoint& P) override {
        return IntToStr(P.X) + u":" + IntToStr(P.Y);
    }
    void SelectionnerCellules(const std::vector<TPoint>& APositions) override {
        Selectionnees.push_back(APositions);
    }

    // A number (ADate: a date) at column X, row Y, level ANiveau.
    static TypeInfosCell Cellule(double AValeur, int32_t X, int32_t Y, int32_t ANiveau = 0,
                                 bool ADate = false) {
        TypeInfosCell c;
        if (ADate)
            c.CreateDate(AValeur, TypeDateTimeFormat{}, 0);
        else
            c.CreateNombre(AValeur, 0, azDefaut, false);
        c.FCellPos = TPoint{X, Y};
        c.Level = ANiveau;
        return c;
    }

    std::vector<std::vector<TPoint>> Selectionnees;

private:
    std::map<int32_t, std::unique_ptr<TInfoColonne>> FColonnes;
};

} // namespace essais
