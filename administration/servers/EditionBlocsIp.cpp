#include "administration/servers/EditionBlocsIp.h"

#include "administration/servers/Fiche_AjoutPlageIP.h"
#include "platform/vcl/Dialogues.h"

#include <memory>

void TypeEditionBlocsIp::ConstruireDonneesAffichage() {
    NombreBlocsIp = int32_t(BlocsIp.size());
    NomsBlocsIp.clear();
    HintsBlocsIp.clear();
    for (const TypeBlocIp& b : BlocsIp) {
        NomsBlocsIp.push_back(b.EnChaine(AdresseIp::FormatIPv6Compresse));
        HintsBlocsIp.push_back(Fiche_AjoutPlageIP::TexteIndicationBloc(b));
    }
}

bool TypeEditionBlocsIp::EditerBlocIp(TComponent* AOwner, int32_t AIndiceBloc) {
    std::unique_ptr<TFicheAjoutePlageIP> fiche(Creer<TFicheAjoutePlageIP>(AOwner));
    if (AIndiceBloc >= 0 && AIndiceBloc < NombreBlocsIp)
        fiche->EditerBloc(BlocsIp[size_t(AIndiceBloc)]);
    const int32_t resultat = SimulerDialogue ? SimulerDialogue(*fiche) : fiche->ShowModal();
    if (resultat != mrOk) return false;
    AppliquerSaisie(AIndiceBloc, fiche->BlocsSaisis());
    return true;
}

void TypeEditionBlocsIp::AppliquerSaisie(int32_t AIndiceBloc,
                                         const std::vector<TypeBlocIp>& ABlocs) {
    std::vector<TypeBlocIp> restants = BlocsIp;
    if (AIndiceBloc >= 0 && AIndiceBloc < int32_t(restants.size()))
        restants.erase(restants.begin() + AIndiceBloc);
    BlocsIp = AdresseIp::FusionnerBlocsIp(restants, ABlocs);
    ConstruireDonneesAffichage();
}

void TypeEditionBlocsIp::SupprimerBlocIp(int32_t AIndiceBloc) {
    if (AIndiceBloc < 0 || AIndiceBloc >= NombreBlocsIp) return;
    const auto i = size_t(AIndiceBloc);
    BlocsIp.erase(BlocsIp.begin() + AIndiceBloc);
    if (i < NomsBlocsIp.size()) NomsBlocsIp.erase(NomsBlocsIp.begin() + AIndiceBloc);
    if (i < HintsBlocsIp.size()) HintsBlocsIp.erase(HintsBlocsIp.begin() + AIndiceBloc);
    --NombreBlocsIp;
}
