#pragma once
// What the publication screen's list of listening addresses shows: the addresses of the
// server machine, one a row, in one column "Adresse IP". The list only shows them (it
// offers neither creation nor deletion).

#include "lists/selection/ContenuSelec.h"
#include "platform/rtl/ChainesRessource.h"

#include <vector>

extern const TChaineRessource RS_ColonneAdresseIP; // "Adresse IP"

class TContenuAffAdresseIP : public TContenuSelec {
    KT_CLASSE(TContenuAffAdresseIP, TContenuSelec)
public:
    // A copy of the addresses is kept.
    explicit TContenuAffAdresseIP(const std::vector<String>& AAdresses);

    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                 int32_t& ANombre, bool AConserver) override;
    int32_t GetNombreLignes(TListeSelec* AListe) override;
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    String GetTexteTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre) override;

    // The addresses of the rows, joined by ", ".
    String GetTexteLignes(const TypeLignesSelec& ALignes) const;
    const std::vector<String>& Adresses() const { return FAdresses; }

private:
    std::vector<String> FAdresses;
};
