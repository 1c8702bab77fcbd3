#pragma once
// The column chooser a skinned list opens to let the user show, hide and order its columns,
// and the factory that makes one for a form. The chooser's windows come with the selection
// lists; the list only relies on what is declared here.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TComponent;
struct TypeDescriptifColonne;

class IFicheCPChoixColonne : public virtual IInterface {
    KT_INTERFACE(IFicheCPChoixColonne, "{E1944340-5C6C-441F-BC61-A5F82ED3A27F}")
public:
    // (column name, visible) in display order: the grid's layout type.
    using TypeDispositionColonnes = std::vector<std::pair<String, bool>>;

    // Fills the chooser: the columns' descriptors, their highest index, how many columns may
    // be summed, the caption, a flag, the caller's value and parameter (their meaning is the
    // chooser's), and whether short titles are shown.
    virtual void Initialiser(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                             int32_t AIndexMax, int32_t ANombreCumulables, const String& ACaption,
                             bool AFlag, int32_t AValeur, int32_t AParametre,
                             bool AAvecLibellesCourts) = 0;
    // The command of the chooser's default button; without one the button stays hidden.
    virtual void DefinirCommandeDefaut(std::function<void()> ACommande) = 0;
    virtual void SetOption(int32_t AOption) = 0;
    // 1 when the user confirmed.
    virtual int32_t ShowModal() = 0;
    // After a confirmed ShowModal: the chosen layout and the chooser's value.
    virtual TypeDispositionColonnes ColonnesChoisies() = 0;
    virtual int32_t Valeur() = 0;
};

class IInstanciateurFicheChoixColonne : public virtual IInterface {
    KT_INTERFACE(IInstanciateurFicheChoixColonne, "{B606F973-F13D-4F22-A976-3F7368FEA518}")
public:
    // A new chooser for the form; the caller releases it.
    virtual Ref<IFicheCPChoixColonne> Creer(TComponent* AFicheParente) = 0;
};
