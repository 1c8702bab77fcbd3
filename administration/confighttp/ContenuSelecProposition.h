#pragma once
// The configurations the proxy detection proposes, one HTML text each (built once, every name
// in it escaped: they come from scripts, browsers' settings and the network), the first one
// chosen; validating applies the chosen one.

#include "administration/confighttp/DialoguesConfigClientsHttp.h"
#include "lists/selection/ContenuSelec.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class IConfigClientsHttp;
class TControl;

class TContenuSelecProposition : public TContenuSelec {
    KT_CLASSE(TContenuSelecProposition, TContenuSelec)
public:
    TContenuSelecProposition(IConfigClientsHttp* AConfigHttp,
                             const TypeTabPropositionsModifConfigClientsHttp& APropositions);
    ~TContenuSelecProposition() override;

    // The dialog (see DialoguesConfigClientsHttp::ProposerModifications).
    static void
    ProposerModifications(TControl* AControle, IConfigClientsHttp* AConfigHttp,
                          const TypeTabPropositionsModifConfigClientsHttp& APropositions);
    // The HTML text of a proposition.
    static String TexteProposition(const TypePropositionModifConfigClientsHttp& AProposition);

    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                 int32_t& ANombre, bool AConserver) override;
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    // HTML, over the cell's own background.
    bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override;
    // Four times the list's default height.
    int32_t GetHauteurLigne(TListeSelec* AListe, int32_t ALigne) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;

    const std::vector<String>& Textes() const { return FTextes; }

private:
    Ref<IConfigClientsHttp> FConfigHttp;
    TypeTabPropositionsModifConfigClientsHttp FPropositions;
    std::vector<String> FTextes;
};
