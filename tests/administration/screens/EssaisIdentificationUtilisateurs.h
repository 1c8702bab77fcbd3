#pragma once
// What the tests of the users' identification dialogs share: the windows' ground (an
// application with its main form, the icon font, the image cache and a recorder of message
// boxes), and the claim picker seen and answered once while a click runs.

#include "lists/selection/ContenuSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "lists/selection/KtSelec.h"
#include "platform/vcl/Application.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/ModaleEssai.h"
#include "tests/support/SolFenetresEssai.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace essais {

// The picker as it showed: its title, lines (label and hint) and the line chosen first.
struct TChoixVu {
    bool Vu = false;
    String Titre;
    std::vector<String> Libelles;
    std::vector<String> Hints;
    std::vector<int32_t> Defaut;
};

class IdentificationEssai : public SolFenetresEssai {
protected:
    // AClic runs while the picker is watched: the picker's content is noted, then line
    // ALigne is validated (-1: the picker is closed without a choice).
    TChoixVu Choisir(int32_t ALigne, const std::function<void()>& AClic) {
        TChoixVu vu;
        QuandFicheVisible<TKtSelec>(*app_, [&vu, ALigne](TKtSelec* D) {
            vu.Vu = true;
            vu.Titre = D->Caption();
            TListeSelec* liste = D->Liste();
            for (int32_t l = 0; l < liste->NombreLignes(); ++l) {
                bool force = false;
                vu.Libelles.push_back(liste->Contenu()->GetTexteCellule(liste, 0, l));
                vu.Hints.push_back(liste->Contenu()->GetHintCellule(liste, 0, l, force));
            }
            for (const int32_t l : liste->GetNumerosSelectionnes())
                vu.Defaut.push_back(l);
            if (ALigne < 0) {
                D->Close();
                return;
            }
            liste->SetNumerosSelectionnes({ALigne});
            D->BoutonValider->Click();
        });
        TGardeBoucle garde;
        AClic();
        app_->OnIdle = nullptr;
        EXPECT_FALSE(garde.Declenchee());
        return vu;
    }
};

} // namespace essais
