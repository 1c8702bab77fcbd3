#include "administration/screens/VelContenuAdressesIP.h"

KT_DEFINIR_CLASSE(TContenuAffAdresseIP, TContenuSelec)

KT_CHAINE_RESSOURCE(RS_ColonneAdresseIP, u"Adresse IP");

TContenuAffAdresseIP::TContenuAffAdresseIP(const std::vector<String>& AAdresses)
    : FAdresses(AAdresses) {}

bool TContenuAffAdresseIP::Valider(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) {
    return true;
}

bool TContenuAffAdresseIP::Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&,
                                   int32_t& ANombre, bool) {
    ANombre = static_cast<int32_t>(FAdresses.size());
    return false;
}

int32_t TContenuAffAdresseIP::GetNombreLignes(TListeSelec*) {
    return static_cast<int32_t>(FAdresses.size());
}

String TContenuAffAdresseIP::GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne) {
    if (ALigne < 0 || ALigne >= static_cast<int32_t>(FAdresses.size())) return String();
    return FAdresses[static_cast<size_t>(ALigne)];
}

String TContenuAffAdresseIP::GetTexteTitre(TListeSelec*, int32_t, TypeLigneTitre) {
    return RS_ColonneAdresseIP.Texte();
}

String TContenuAffAdresseIP::GetTexteLignes(const TypeLignesSelec& ALignes) const {
    String r;
    for (const int32_t ligne : ALignes) {
        if (ligne < 0 || ligne >= static_cast<int32_t>(FAdresses.size())) continue;
        if (!r.empty()) r += u", ";
        r += FAdresses[static_cast<size_t>(ligne)];
    }
    return r;
}
