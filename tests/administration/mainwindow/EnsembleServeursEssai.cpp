/*
 * Keeps a list of servers and tells the subscribers of each removal, and of an addition when
 * asked. Every removal, single or at the stop, goes through Retirer, so the subscribers always
 * hear of it.
 */
#include "tests/administration/mainwindow/EnsembleServeursEssai.h"

#include "administration/servers/EntiteAdministrable.h"
#include "administration/servers/GestionServeurAdministreSignale.h"

#include <algorithm>

namespace essais_serveurs {

KT_DEFINIR_CLASSE(TEnsembleServeursEssai, TObjetInterfacable, IGestionServeursAdministres)

TEnsembleServeursEssai::TEnsembleServeursEssai(TypeGestionExceptionInvocationMultiple AErreurs)
    : TObjetInterfacable(true),
      FAbonnes(TInvocateurMultiple::Creer<IAbonneGestionServeursAdministres>(AErreurs)) {}

TGestionServeurAdministreSignale* TEnsembleServeursEssai::TrouverServeur(const String& ACle) {
    for (const auto& s : Serveurs)
        if (s->Identifiant() == ACle) return s.Get();
    return nullptr;
}

void TEnsembleServeursEssai::SupprimerServeur(TGestionServeurAdministreSignale* AServeur,
                                              bool AConfirmer) {
    // Noted before the removal, which frees the server: key "m" with confirmation gives "m
    // confirmer".
    Suppressions.push_back(AServeur->Identifiant() + (AConfirmer ? u" confirmer" : u""));
    Retirer(AServeur);
}

void TEnsembleServeursEssai::Arreter() {
    // Retirer erases the entry it is given, so the list shrinks at each turn until empty.
    while (!Serveurs.empty())
        Retirer(Serveurs.back().Get());
}

void TEnsembleServeursEssai::Ajouter(TGestionServeurAdministreSignale* AServeur, bool ANotifier) {
    // Listed before the notice, so a subscriber can already find the server by its key.
    Serveurs.push_back(Ref<TGestionServeurAdministreSignale>(AServeur));
    if (ANotifier) FAbonnes->Invocateur()->SurAjoutServeur(AServeur);
}

void TEnsembleServeursEssai::Retirer(TGestionServeurAdministreSignale* AServeur) {
    {
        // Keeps the server referenced while its list entry goes; the block ends this hold before
        // Liberer.
        Ref<TGestionServeurAdministreSignale> garde(AServeur);
        FAbonnes->Invocateur()->SurSuppressionServeur(AServeur);
        std::erase_if(Serveurs, [&](const auto& s) { return s.Get() == AServeur; });
    }
    AServeur->Liberer();
}

} // namespace essais_serveurs
