#pragma once
// The interlocutor manager that the application object registers at start-up.

#include "communication/I_GestionnaireInterlocuteurs.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <vector>

class TGestionnaireInterlocuteurs : public TObjetInterfacable,
                                    public virtual IGestionnaireInterlocuteurs {
    KT_CLASSE(TGestionnaireInterlocuteurs, TObjetInterfacable)
public:
    TGestionnaireInterlocuteurs();
    // Withdraws and releases what is still published.
    ~TGestionnaireInterlocuteurs() override;

    void PublierInterlocuteur(IInterlocuteur* AInterlocuteur) override;
    Ref<IInterlocuteur> GetInterlocuteurPublie(int32_t ARoles) override;
    void DepublierInterlocuteurs() override;

private:
    std::vector<Ref<IInterlocuteur>> FInterlocuteurs; // in publication order
};
