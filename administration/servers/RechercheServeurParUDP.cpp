#include "administration/servers/RechercheServeurParUDP.h"

struct TRechercheServeurParUDP::TEtat {
    TypeParametresRechercheUDPClient Parametres;
    std::vector<TypeAffichageServeurUDP> Lignes;
    bool Actif = false;
};

TRechercheServeurParUDP::TRechercheServeurParUDP() : FEtat(std::make_unique<TEtat>()) {}
TRechercheServeurParUDP::~TRechercheServeurParUDP() = default;

void TRechercheServeurParUDP::Demarrer(const TypeParametresRechercheUDPClient& AParametres,
                                       const TypeCriteresRechercheUDP&) {
    FEtat->Parametres = AParametres;
    FEtat->Actif = true;
}
void TRechercheServeurParUDP::Redemarrer(const TypeParametresRechercheUDPClient& AParametres) {
    FEtat->Parametres = AParametres;
    FEtat->Lignes.clear();
}
void TRechercheServeurParUDP::Arreter() {
    FEtat->Actif = false;
}
bool TRechercheServeurParUDP::Actif() const {
    return FEtat->Actif;
}
const TypeParametresRechercheUDPClient& TRechercheServeurParUDP::Parametres() const {
    return FEtat->Parametres;
}
const std::vector<TypeAffichageServeurUDP>& TRechercheServeurParUDP::Lignes() const {
    return FEtat->Lignes;
}
int32_t TRechercheServeurParUDP::IndiceServeur(const String& AStrAdresseIp,
                                               uint16_t APortTCP) const {
    for (size_t i = 0; i < FEtat->Lignes.size(); ++i)
        if (FEtat->Lignes[i].StrAdresseIp == AStrAdresseIp && FEtat->Lignes[i].PortTCP == APortTCP)
            return static_cast<int32_t>(i);
    return -1;
}
void TRechercheServeurParUDP::Tick() {}
void TRechercheServeurParUDP::RafraichirListe() {}
